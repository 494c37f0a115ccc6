#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
#
# The X server goes away while the program runs: the program says so in Bulgarian, then
# what Qt said, and ends with status 1.
#   display_lost.sh PROGRAM
set -uo pipefail
program=$1
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"
work=$numira_work
expected='Нумира: връзката с графичния екран прекъсна; програмата спира'

# A desktop session's runtime folder, so that Qt has nothing else to say.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$program" 2>"$work/errors" &
program_pid=$!
numira_pids=("$program_pid" "${numira_pids[@]}")
for _ in $(seq 200); do
    [ -n "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null)" ] && break
    sleep 0.05
done
[ -n "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null)" ] ||
    { echo "FAIL: no window"; cat "$work/errors"; exit 1; }

# The server is the last of numira_pids: stop it and see the program end.
server=${numira_pids[-1]}
kill "$server"
status=0
for _ in $(seq 200); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$program_pid" 2>/dev/null; then
    echo "FAIL: the program still runs 10 s after its X server went"
    exit 1
fi
wait "$program_pid" || status=$?
first=$(head -n 1 "$work/errors")
if [ "$status" -ne 1 ] || [ "$first" != "$expected" ] ||
    ! tail -n +2 "$work/errors" | grep -q 'X11 connection broke'; then
    echo "FAIL: expected status 1, the line"
    echo "  $expected"
    echo "then Qt's message; got status $status and:"
    sed 's/^/  /' "$work/errors"
    exit 1
fi
echo "status 1, the Bulgarian line, then: $(tail -n +2 "$work/errors" | head -n 1)"
