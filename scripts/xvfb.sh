# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Sourced by the scripts that need a real X server of their own: starts Xvfb on
# a free display, exports DISPLAY, and on exit stops it by its process id.
# numira_work is a temporary folder removed on exit; a script that starts
# processes of its own adds their ids to numira_pids to have them stopped too.
numira_pids=()
numira_work=$(mktemp -d)
numira_cleanup() {
    local i pid
    for ((i = ${#numira_pids[@]} - 1; i >= 0; i--)); do
        pid=${numira_pids[i]}
        kill "$pid" 2>/dev/null || true
        # Gone before the script ends: a server still shutting down would hand
        # its display number, socket and all, to the next test's server.
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$numira_work"
}
trap numira_cleanup EXIT

# Xvfb picks a free display and writes its number once it is ready. -noreset: without it the
# server resets when its last client leaves (the xdpyinfo probe below), and a program that
# connects during the reset is refused.
# It also stays as it is between programs, as a desktop's server does, so that a
# benchmark does not make every program pay again for what a session's first pays once.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$numira_work/display" 2>/dev/null &
numira_pids+=($!)
for _ in $(seq 100); do [ -s "$numira_work/display" ] && break; sleep 0.1; done
[ -s "$numira_work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(cat "$numira_work/display")"
export DISPLAY
# The server answers before anything is started on it.
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb on $DISPLAY does not answer" >&2; exit 1; }
unset QT_QPA_PLATFORM

# The title of a window, as the program set it (UTF-8). xdotool's --name reads
# the legacy name, which holds no Cyrillic, so it never matches "Нумира".
numira_window_title() {
    # Under a UTF-8 locale, which C.UTF-8 always is: under any other, xprop
    # writes the bytes as octal escapes, whatever the caller's locale.
    LC_ALL=C.UTF-8 xprop -id "$1" _NET_WM_NAME 2>/dev/null |
        sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# numira_windows <pid> <title>: the ids of the visible windows of the process
# whose title is exactly <title>, one a line. The splash, which bears the
# program's name too, is not counted.
numira_windows() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '= _NET_WM_WINDOW_TYPE_SPLASH' &&
            continue
        [ "$(numira_window_title "$window")" = "$2" ] && echo "$window"
    done
    return 0
}

# numira_wait_windows <pid> <title> <count> [seconds]: waits until the process
# shows <count> such windows (20 s at most, or the seconds given) and prints
# their ids; fails if it never does, at once when the process has ended.
numira_wait_windows() {
    local found
    for _ in $(seq $((${4:-20} * 10))); do
        kill -0 "$1" 2>/dev/null || return 1
        found=$(numira_windows "$1" "$2")
        if [ -n "$found" ] && [ "$(printf '%s\n' "$found" | wc -l)" -eq "$3" ]; then
            printf '%s\n' "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# numira_open_menu <pid> <x> <y>: clicks the menu bar at x, y and waits until the menu shows
# (a new visible window of the process, 10 s at most); fails if it never does.
numira_open_menu() {
    local before
    before=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l)
    xdotool mousemove "$2" "$3" click 1
    for _ in $(seq 100); do
        [ "$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l)" -gt "$before" ] && return 0
        sleep 0.1
    done
    return 1
}

# numira_wait_dialog <pid>: waits until the process shows a titled window other than its
# main window (a dialog) and the keyboard's focus is in it (20 s at most); prints its id,
# fails if it never does. Qt takes the focus only once the server has shown the window: keys
# typed as soon as it maps reach the window below it.
numira_wait_dialog() {
    local window title focused
    for _ in $(seq 200); do
        focused=$(xdotool getwindowfocus 2>/dev/null) || focused=
        for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
            title=$(numira_window_title "$window")
            if [ -n "$title" ] && [ "$title" != "Нумира" ] && [ "$window" = "$focused" ]; then
                echo "$window"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}
