#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a real X server of its own: types "12+3" and Enter into the running
# program, chooses "Копирай" from its menu, and reads the result back from the
# X clipboard with xclip, as any other program would. Then the same again with
# the menu opened by F10. Then, under Bulgarian number conventions, Escape
# clears, and numbers that xclip offers on the clipboard, as another program
# that copied them would, are pasted with Ctrl+V and Shift+Insert.
set -euo pipefail
program=$1
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

LC_NUMERIC=bg_BG.UTF-8 "$program" &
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

# offer TEXT: an xclip of ours holds TEXT on the X clipboard until another
# program takes the clipboard over, and it is there to read (a line end at its
# end aside, which the shell's reading drops).
offer() {
    printf '%s' "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
    numira_pids+=($!)
    clipboard_holds "${1%$'\n'}" || { echo "xclip did not offer '$1'"; exit 1; }
}
# display_is TEXT: Ctrl+C puts TEXT, the display, on the clipboard.
display_is() {
    xdotool key ctrl+c
    clipboard_holds "$1" || {
        echo "expected the display to read '$1', found '$(timeout 2 xclip -o -selection clipboard)'"
        exit 1
    }
}

# Escape is "C": after 5 and Escape, 7 stands alone.
xdotool key Escape
xdotool type --delay 50 "5"
xdotool key Escape
xdotool type --delay 50 "7"
display_is 7
echo "Escape cleared the display"

xdotool key Escape
offer "12,5"
xdotool key ctrl+v
xdotool type --delay 50 "*2"
xdotool key Return
display_is 25
echo "12,5 pasted with Ctrl+V, times 2, is 25"

xdotool key Escape
offer $'1\xc2\xa0234,5\n'
xdotool key shift+Insert
display_is "1234,5"
echo "1 234,5 (a no-break space, a line end) pasted with Shift+Insert as 1234,5"

xdotool key Escape
offer "12.5"
xdotool key ctrl+v
display_is "12,5"
echo "12.5 pasted as 12,5"

offer "abc"
xdotool key ctrl+v
display_is "12,5"
echo "abc pasted nothing"
