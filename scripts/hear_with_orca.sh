#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a user of Orca hears from the calculator: runs PROGRAM and Orca on an X server and an
# accessibility bus of their own, with a speech server that speaks to no sound card, drives
# the calculator as a user would (scripts/hear_with_orca.py) and prints, step by step, what
# Orca spoke. A tool for a person listening, not a test.
#   scripts/hear_with_orca.sh PROGRAM [QT_VERSION]
# Needs orca, speech-dispatcher, xdotool and the test packages (scripts/packages.sh).
set -euo pipefail
program=$(realpath "$1")
# Debian 12 names the package libqt6core6, Debian 13 libqt6core6t64.
qt_version=${2:-$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' 'libqt6core6*' 2>/dev/null |
    awk '$1 == "ii" { print $2; exit }' | cut -d. -f1-2)}
here=$(dirname "$0")
# shellcheck source=scripts/xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=tests/e2e/accessibility_bus.sh
source "$here/../tests/e2e/accessibility_bus.sh"
work=$numira_work

# Orca's and the speech server's settings in a home of their own, never the user's; the
# speech server's audio goes to ALSA's null device.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
CONF

orca_version=$(orca --version 2>/dev/null | grep -o "[0-9][0-9.]*" | head -n 1)
echo "Orca $orca_version, Qt $qt_version"

debug=$work/orca-debug.txt
orca --replace --debug-file="$debug" >"$work/orca.out" 2>&1 &
numira_pids+=($!)
# Orca is listening once it has said that the screen reader is on.
for _ in $(seq 200); do grep -q "SPEECH OUTPUT" "$debug" 2>/dev/null && break; sleep 0.1; done
grep -q "SPEECH OUTPUT" "$debug" 2>/dev/null || { echo "Orca never spoke"; tail "$work/orca.out"; exit 1; }

/usr/bin/python3 -B "$here/hear_with_orca.py" "$program" "$qt_version" "$debug"
[ -z "${NUMIRA_ORCA_DEBUG_COPY:-}" ] || cp "$debug" "$NUMIRA_ORCA_DEBUG_COPY"
