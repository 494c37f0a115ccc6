#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a real X server and a private D-Bus session of its own, with Qt's AT-SPI
# bridge on: types "2+3" and Enter into the running program and reads the tape
# and the check box back through AT-SPI, as a screen reader would; then presses
# Ctrl+C and reads the X clipboard with xclip; then listens to Backspace and to
# the focus moving into the tape.
set -euo pipefail
program=$1
here=$(dirname "$0")
# Debian's own Python, which has the AT-SPI bindings, whatever python3 is first on the PATH.
python=/usr/bin/python3
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
work=$numira_work

# shellcheck source=tests/e2e/accessibility_bus.sh
source "$here/accessibility_bus.sh"

# Bulgarian number conventions, as the check box reads below.
LC_NUMERIC=bg_BG.UTF-8 "$program" &
program_pid=$!
numira_pids+=("$program_pid")
window=$(numira_wait_windows "$program_pid" "Нумира" 1) || { echo "the main window never showed"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 240)) $((Y + 150))
xdotool windowfocus --sync "$window" 2>/dev/null || true

# A screen reader listens while the user calculates: the selection that walks
# down the tape is announced line by line.
timeout 40 "$python" "$here/read_tape.py" listen 10 5 >"$work/heard" 2>&1 &
listener=$!
numira_pids+=("$listener")
for _ in $(seq 100); do grep -q listening "$work/heard" && break; sleep 0.1; done
sleep 0.5   # the program learns of the new listener over the bus

xdotool type --delay 50 "2+3"
xdotool key Return
wait "$listener" || true
echo "heard while calculating:"
cat "$work/heard"

read=$(timeout 30 "$python" "$here/read_tape.py" read 10) || { echo "$read"; exit 1; }
echo "read afterwards:"
echo "$read"
failed=0
expect() {
    grep -qxF "$2" <"$1" || { echo "expected the line '$2'"; failed=1; }
}
expect "$work/heard" "selected: 5"
expect <(echo "$read") "tape: 2 | + | 3 | = | 5"
expect <(echo "$read") "selected: 5"
expect <(echo "$read") "check box: дес. запетая"

# The display holds no chosen text: Ctrl+C copies all of it.
xdotool key ctrl+c
copied=
for _ in $(seq 50); do
    copied=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$copied" = "5" ] && break
    sleep 0.1
done
[ "$copied" = "5" ] || { echo "expected 5 on the clipboard after Ctrl+C, found '$copied'"; failed=1; }

# Backspace is heard as a text field's: what it took away, and the text left;
# tabbing back into the tape is heard as its current line.
timeout 40 "$python" "$here/read_tape.py" edits 6 >"$work/edits" 2>&1 &
listener=$!
numira_pids+=("$listener")
for _ in $(seq 100); do grep -q listening "$work/edits" && break; sleep 0.1; done
sleep 0.5
xdotool type --delay 50 "+342"
xdotool key BackSpace
sleep 0.5
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab
wait "$listener" || true
echo "heard while editing:"
cat "$work/edits"
expect "$work/edits" "removed: 2"
expect "$work/edits" "display: 34"
grep -q "^focused: " "$work/edits" || { echo "expected the tape's current line announced"; failed=1; }
exit $failed
