#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
#
# The program in a Wayland session (weston, headless), with and without an X server beside it:
# - Wayland and X both there, no platform named: the windows are X windows;
# - Wayland alone: it runs natively (its windows reach the compositor) and prints nothing;
# - the platform named (QT_QPA_PLATFORM=wayland) wins over the X server.
# Skipped (status 77) where weston or Qt's Wayland plugin is not installed.
#   wayland_session.sh PROGRAM
set -uo pipefail
program=$1
command -v weston >/dev/null || { echo "weston is not installed: skipped"; exit 77; }
compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null ||
    { echo "Qt's Wayland plugin is not installed: skipped"; exit 77; }

# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"
work=$numira_work
fail() { echo "FAIL: $*"; exit 1; }

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=numira-wayland
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
    >"$work/weston.log" 2>&1 &
numira_pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { cat "$work/weston.log"; fail "weston did not start"; }

# start <name> <env arguments...>: starts the program, its stderr in $work/<name>.
start() {
    local name=$1
    shift
    # env's options (-u) come before its assignments.
    env -u QT_QPA_PLATFORM "$@" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$socket" \
        "$program" 2>"$work/$name" &
    program_pid=$!
    numira_pids+=("$program_pid")
}
stop() {
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    return 0
}
x_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null; }

# Wayland with an X server: X.
start with_x
for _ in $(seq 100); do [ -n "$(x_windows)" ] && break; sleep 0.1; done
[ -n "$(x_windows)" ] || { cat "$work/with_x"; fail "with an X server there, no X window"; }
stop
echo "Wayland and X: the program's windows are X windows"

# Wayland alone: native, silent, past the start splash into the main window.
# libwayland's trace names an object xdg_toplevel@12 up to 1.22 (Debian 12) and
# xdg_toplevel#12 from 1.23 (Debian 13).
titled='xdg_toplevel[@#][0-9]*\.set_title("Нумира")'
start alone -u DISPLAY WAYLAND_DEBUG=1
for _ in $(seq 300); do
    grep -q "$titled" "$work/alone" && break
    sleep 0.1
done
grep -q "$titled" "$work/alone" || {
    grep -m 20 'xdg_toplevel\|error' "$work/alone"
    fail "on Wayland alone no window reached the compositor"
}
stop
start alone_quiet -u DISPLAY
sleep 4.5
kill -0 "$program_pid" 2>/dev/null || { cat "$work/alone_quiet"; fail "on Wayland alone it ended"; }
stop
[ -s "$work/alone_quiet" ] && { cat "$work/alone_quiet"; fail "on Wayland alone it printed the above"; }
echo "Wayland alone: native windows, nothing on standard error"

# The platform named wins: Wayland, though an X server is there.
start named QT_QPA_PLATFORM=wayland
sleep 3.5
kill -0 "$program_pid" 2>/dev/null || { cat "$work/named"; fail "QT_QPA_PLATFORM=wayland: it ended"; }
[ -z "$(x_windows)" ] || fail "QT_QPA_PLATFORM=wayland: it opened X windows"
stop
echo "QT_QPA_PLATFORM=wayland with X there: no X window"
