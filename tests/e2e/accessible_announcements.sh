#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a real X server and a private D-Bus session with Qt's AT-SPI bridge on,
# listens as a screen reader would while the keys are clicked with the mouse:
# a result, a recalled memory, the memory's state, the decimal mode and a copy
# reach the bus as announcements, each once, with the focus on the key; tabbing
# into the tape tells the list's focus first and its current line after it.
# Usage: accessible_announcements.sh PROGRAM QT_VERSION
set -euo pipefail
program=$1
qt_version=$2
here=$(dirname "$0")
# Debian's own Python, which has the AT-SPI bindings, whatever python3 is first on the PATH.
python=/usr/bin/python3
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
work=$numira_work

# Qt 6.8 hands announcements to the bus; before it the program shows a
# notification instead, and Orca 43 speaks a result written into the focused
# display itself, so there it is not announced again.
announces_everywhere=0
[ "$(printf '%s\n6.8\n' "$qt_version" | sort -V | head -n1)" = 6.8 ] && announces_everywhere=1

# shellcheck source=tests/e2e/accessibility_bus.sh
source "$here/accessibility_bus.sh"

LC_NUMERIC=bg_BG.UTF-8 "$program" &
program_pid=$!
numira_pids+=("$program_pid")
numira_wait_windows "$program_pid" "Нумира" 1 >/dev/null || { echo "the main window never showed"; exit 1; }

click() {
    local point
    point=$(timeout 20 "$python" "$here/read_tape.py" where 10 "$1") || { echo "$point"; exit 1; }
    # shellcheck disable=SC2086 # "X Y"
    xdotool mousemove $point click 1
}

heard=$work/heard
timeout 100 "$python" "$here/read_tape.py" heard 90 >"$heard" 2>&1 &
listener=$!
numira_pids+=("$listener")
for _ in $(seq 100); do grep -q listening "$heard" && break; sleep 0.1; done
sleep 0.5   # the program learns of the new listener over the bus

# await LINE: waits until the listener has heard LINE (30 s at most); the lines
# heard up to it, since the previous await, go to $work/step.
seen=0
await() {
    for _ in $(seq 300); do
        if grep -qxF "$1" <(tail -n +$((seen + 1)) "$heard"); then
            local at
            at=$(tail -n +$((seen + 1)) "$heard" | grep -nxF "$1" | head -n1 | cut -d: -f1)
            tail -n +$((seen + 1)) "$heard" | head -n "$at" >"$work/step"
            seen=$((seen + at))
            return 0
        fi
        sleep 0.1
    done
    echo "never heard '$1'; heard:"
    cat "$heard"
    exit 1
}
failed=0
# times TEXT N: the step heard the announcement TEXT exactly N times.
times() {
    local count
    count=$(grep -cxF "announced: $1" "$work/step" || true)
    if [ "$count" -ne "$2" ]; then
        echo "expected 'announced: $1' $2 time(s), heard $count:"
        cat "$work/step"
        failed=1
    fi
}

# On the display: Enter. Then M+ with the mouse, whose announcement closes the step.
click "Екран на калкулатора"
await "focused: text: Екран на калкулатора"
xdotool type --delay 50 "2+3"
xdotool key Return
click "Запис в паметта"
await "announced: Памет: 5"
times "5" "$announces_everywhere"
times "Памет: 5" 1

# The focus on a key: the keys typed, "=" clicked.
click "Изчистване"
xdotool type --delay 50 "7*2"
click "Равно"
await "announced: 14"
times "14" 1

click "Извеждане на паметта"
await "announced: 5"
times "5" 1
click "Изтриване на паметта"
await "announced: Памет: Празна"
times "Памет: Празна" 1

# The check box: Qt 6.8 renames the focused box, which Orca 48 speaks; before
# it the new caption is announced.
click "дес. запетая"
if [ "$announces_everywhere" = 1 ]; then
    await "renamed: check box: дес. точка"
    times "дес. точка" 0
    xdotool key space
    await "renamed: check box: дес. запетая"
    times "дес. запетая" 0
else
    await "announced: дес. точка"
    xdotool key space
    await "announced: дес. запетая"
fi

click "Екран на калкулатора"
await "focused: text: Екран на калкулатора"
xdotool key ctrl+c
await "announced: Копирано: 5"

# Back from the display into the tape: Back, the export key, the tape's clear
# key, the tape. Its current line is the newest, and is told after the list.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab
await "focused: list item: 14"
tail -n 2 "$work/step" | head -n 1 | grep -qxF "focused: list: История на пресмятането" || {
    echo "expected the tape's focus right before its current line's:"
    cat "$work/step"
    failed=1
}
grep -q "^announced: " "$work/step" && { echo "announced while tabbing:"; cat "$work/step"; failed=1; }
kill "$listener" 2>/dev/null || true
[ "$failed" = 0 ] && echo "heard every change once"
exit $failed
