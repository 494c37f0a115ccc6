#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a real X server of its own and a file size limit of 1 KiB (ulimit -f 1):
# builds a tape of more than 1 KiB by typing, exports it over an older file,
# then exports it onto a FIFO. Each export must fail with a message box while
# the program keeps running, the older file whole and the FIFO still a FIFO.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/xvfb.sh"
work=$numira_work
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"

(ulimit -f 1 && exec "$program") &
program_pid=$!
numira_pids+=("$program_pid")

alive() { kill -0 "$program_pid" 2>/dev/null; }
fail() {
    echo "$1"
    alive || { wait "$program_pid"; echo "the program ended with status $?"; }
    exit 1
}

window=$(numira_wait_windows "$program_pid" 'Нумира' 1 30) || fail "the main window never showed"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 240)) $((Y + 150))
xdotool windowfocus --sync "$window" 2>/dev/null || true

# 40 times 25 digits and "+": 40 lines of 27 bytes and 40 of 3, 1200 bytes.
for _ in $(seq 40); do
    xdotool type --delay 2 '9999999999999999999999999+'
done

# export <file name>: the menu's "Запиши историята като...", the name typed
# into the save dialog, Enter.
export_to() {
    xdotool mousemove $((X + 15)) $((Y + 8)) click 1   # the menu "Меню"
    sleep 0.5
    xdotool key Down Down Return                     # Цветове, Запиши историята като...
    sleep 1
    xdotool type --delay 5 "$1"
    xdotool key Return
}

# message_box_shown: the main window and a message box over it, both titled "Нумира".
message_box_shown() {
    numira_wait_windows "$program_pid" 'Нумира' 2 >/dev/null
}

printf '\r\nthe older history\r\n' | tee "$work/history.TXT" >"$work/older"
export_to "$work/history.TXT"
message_box_shown || fail "no message box after the export past the limit"
alive || fail "the program did not survive the export past the limit"
cmp -s "$work/history.TXT" "$work/older" || fail "the older file was not left whole"
ls "$work" | grep -q '^history\.TXT\.' && fail "a temporary file was left beside the export"
echo "past the limit: the program runs, the older file is whole, a message is on screen"
[ -n "${NUMIRA_SCREENSHOT:-}" ] && import -window root "$NUMIRA_SCREENSHOT" 2>/dev/null
xdotool key Return                                   # closes the message box
numira_wait_windows "$program_pid" 'Нумира' 1 >/dev/null || fail "the message box did not close"

mkfifo "$work/pipe.TXT"
export_to "$work/pipe.TXT"
message_box_shown || fail "no message box after the export onto a FIFO"
alive || fail "the program did not survive the export onto a FIFO"
[ -p "$work/pipe.TXT" ] || fail "the FIFO was replaced"
echo "onto a FIFO: the FIFO is left, a message is on screen"
