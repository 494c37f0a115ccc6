#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a real X server of its own: types "12+3" and Enter into the running
# program, chooses "Копирай" from its menu, and reads the result back from the
# X clipboard with xclip, as any other program would. Then the same again with
# the menu opened by F10.
set -euo pipefail
program=$1
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

"$program" &
program_pid=$!
numira_pids+=("$program_pid")
window=$(numira_wait_windows "$program_pid" "Нумира" 1) || { echo "the main window never showed"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 240)) $((Y + 150))
xdotool windowfocus --sync "$window" 2>/dev/null || true

xdotool type --delay 50 "12+3"
xdotool key Return
numira_open_menu "$program_pid" $((X + 15)) $((Y + 8)) || { echo "the menu never opened"; exit 1; }
xdotool key Down Down Down Return                # Цветове, Запиши историята като..., Копирай
for _ in $(seq 50); do
    copied=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$copied" = "15" ] && break
    sleep 0.1
done
if [ "$copied" != "15" ]; then
    echo "expected 15 on the clipboard, found '$copied'"
    exit 1
fi
echo "clipboard holds 15"

# clipboard_holds TEXT: the X clipboard comes to hold TEXT within 5 s.
clipboard_holds() {
    for _ in $(seq 50); do
        [ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# F10 opens the menu from the keyboard.
xdotool type --delay 50 "+4"
xdotool key Return
before=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)
# The F10 key itself, by its keycode in Xvfb's evdev keymap: named by its keysym, xdotool
# finds F10 on Debian testing's keymap at a level it holds Alt down for, and sends Alt+F10.
xdotool key 76
opened=0
for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)" -gt "$before" ] &&
        { opened=1; break; }
    sleep 0.1
done
[ "$opened" = 1 ] || { echo "F10 opened no menu"; exit 1; }
xdotool key Down Down Down Return
clipboard_holds 19 || { echo "expected 19 on the clipboard after F10 and Копирай"; exit 1; }
echo "F10 opened the menu; clipboard holds 19"
