#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a real X server of its own: with a file size limit of 1 KiB (ulimit -f 1), builds a
# tape of more than 1 KiB by typing and exports it over an older file; then, in a second run
# without the limit, exports a short tape onto a FIFO. Each export must fail with a message
# box while the program keeps running, the older file whole and the FIFO still a FIFO, and
# for its own reason: the program's log names the file typed and why it was not written.
set -euo pipefail
program=$1
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"
work=$numira_work
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
# The system's reasons, as the log gives them, in its own words whatever the caller's locale.
export LC_ALL=C.UTF-8
unset LANGUAGE
mkdir -p "$HOME"

# start_program [limit]: the program, under a file size limit of <limit> blocks when given;
# what it logs goes to $work/log.
start_program() {
    : >"$work/log"
    if [ -n "${1:-}" ]; then
        (ulimit -f "$1" && exec "$program" 2>"$work/log") &
    else
        "$program" 2>"$work/log" &
    fi
    program_pid=$!
    numira_pids+=("$program_pid")
    window=$(numira_wait_windows "$program_pid" 'Нумира' 1 30) || fail "the main window never showed"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 240)) $((Y + 150))
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}

alive() { kill -0 "$program_pid" 2>/dev/null; }
fail() {
    echo "$1"
    if [ -n "${program_pid:-}" ] && ! alive; then
        local status=0
        wait "$program_pid" || status=$?
        echo "the program ended with status $status"
    fi
    exit 1
}

# export <file name>: the menu's "Запиши историята като...", the name typed
# into the save dialog, Enter.
export_to() {
    numira_open_menu "$program_pid" $((X + 15)) $((Y + 8)) || fail "the menu never opened"
    xdotool key Down Down Return                     # Цветове, Запиши историята като...
    numira_wait_dialog "$program_pid" >/dev/null || fail "the save dialog never took the keyboard"
    xdotool type --delay 5 "$1"
    xdotool key Return
}

# logged_failure <file name> <reason>: the program logged that it could not write exactly
# that file for that reason.
logged_failure() {
    grep -qxF "numira.export: the history was not saved: cannot write \"$1\": $2" "$work/log" ||
        { echo "the program logged:"; cat "$work/log"; return 1; }
}

# message_box_shown: the main window and a message box over it, both titled "Нумира".
message_box_shown() {
    numira_wait_windows "$program_pid" 'Нумира' 2 >/dev/null
}

start_program 1
# 40 times 25 digits and "+": 40 lines of 27 bytes and 40 of 3, 1200 bytes.
for _ in $(seq 40); do
    xdotool type --delay 2 '9999999999999999999999999+'
done

printf '\r\nthe older history\r\n' | tee "$work/history.TXT" >"$work/older"
export_to "$work/history.TXT"
message_box_shown || fail "no message box after the export past the limit"
alive || fail "the program did not survive the export past the limit"
cmp -s "$work/history.TXT" "$work/older" || fail "the older file was not left whole"
logged_failure "$work/history.TXT" "File too large" || fail "the export past the limit failed for another reason"
for left in "$work"/history.TXT.*; do
    [ -e "$left" ] && fail "a temporary file was left beside the export: $left"
done
echo "past the limit: the program runs, the older file is whole, a message is on screen"
[ -n "${NUMIRA_SCREENSHOT:-}" ] && import -window root "$NUMIRA_SCREENSHOT" 2>/dev/null
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true

# The FIFO without the size limit, so that nothing but the FIFO can make the export fail. A
# writer that opened it would block until a reader comes; the reader below drains it.
start_program
xdotool type --delay 20 '12+3'
xdotool key Return
mkfifo "$work/pipe.TXT"
export_to "$work/pipe.TXT"
if ! message_box_shown; then
    timeout 5 cat "$work/pipe.TXT" >/dev/null 2>&1 || true
    fail "no message box after the export onto a FIFO"
fi
alive || fail "the program did not survive the export onto a FIFO"
[ -p "$work/pipe.TXT" ] || fail "the FIFO was replaced"
logged_failure "$work/pipe.TXT" "not a regular file" || fail "the export onto a FIFO failed for another reason"
echo "onto a FIFO: the FIFO is left, a message is on screen"
