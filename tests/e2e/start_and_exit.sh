#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
#
# The whole run under a real X server of its own, twice: the start splash shows, the main
# window follows about 2.9 s later and the splash goes; the main window is closed (once by
# its close box, once by the menu's "&Exit"), the exit splash shows, and the program ends by
# itself with status 0.
#   start_and_exit.sh PROGRAM WM_CLOSE
set -euo pipefail
program=$1
wm_close=$2
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
fail() { echo "FAIL: $*"; exit 1; }

# The program's visible windows of a kind (SPLASH or NORMAL, the first _NET_WM_WINDOW_TYPE),
# titled "Нумира", one id a line. Both the splash and the main window bear that title.
windows_of_kind() {
    local id properties
    for id in $(timeout 5 xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
        # The first type named is the one meant; the rest are fallbacks (a splash also
        # names NORMAL).
        properties=$(xprop -id "$id" _NET_WM_WINDOW_TYPE _NET_WM_NAME 2>/dev/null)
        grep -q "^_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_$1\b" <<<"$properties" &&
            grep -qx '_NET_WM_NAME(UTF8_STRING) = "Нумира"' <<<"$properties" && echo "$id"
    done
    return 0
}

# Waits up to $2 seconds for a window of kind $1; prints its id.
wait_for_window() {
    local deadline=$(($(now_ms) + $2 * 1000)) id
    while [ "$(now_ms)" -lt "$deadline" ]; do
        id=$(windows_of_kind "$1" | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.02
    done
    return 1
}

# Waits up to $2 seconds until the program shows no window of kind $1.
wait_for_no_window() {
    local deadline=$(($(now_ms) + $2 * 1000))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        [ -z "$(windows_of_kind "$1")" ] && return 0
        sleep 0.02
    done
    return 1
}

run_once() {
    local how=$1
    "$program" &
    program_pid=$!
    numira_pids+=("$program_pid")

    wait_for_window SPLASH 10 >/dev/null || fail "$how: the start splash never showed"
    local splash_at main main_at
    splash_at=$(now_ms)
    main=$(wait_for_window NORMAL 15) || fail "$how: the main window never showed"
    main_at=$(now_ms)
    local after=$((main_at - splash_at))
    # Nominally 2900 ms; the polling and a busy machine only make it look later.
    if [ "$after" -lt 2700 ] || [ "$after" -gt 8000 ]; then
        fail "$how: the main window showed ${after} ms after the splash"
    fi
    wait_for_no_window SPLASH 2 || fail "$how: the start splash stayed after the main window"
    echo "$how: main window ${after} ms after the splash"
    # The window icon at every size a task bar or a switcher may ask for.
    local sizes
    sizes=$(xprop -id "$main" _NET_WM_ICON | sed -n 's/^.*Icon (\([0-9]*\) x [0-9]*):.*$/\1/p' |
        sort -n | tr '\n' ' ')
    [ "$(wc -w <<<"$sizes")" -ge 4 ] || fail "$how: the window icon carries the sizes: $sizes"
    echo "$how: the window icon carries the sizes $sizes"

    local closed_at
    closed_at=$(now_ms)
    case "$how" in
        close_box) "$wm_close" "$main" ;;
        exit_menu)
            eval "$(xdotool getwindowgeometry --shell "$main")"
            numira_open_menu "$program_pid" $((X + 15)) $((Y + 8)) || fail "$how: the menu never opened"
            xdotool key e                                    # "&Exit"
            ;;
    esac
    wait_for_window SPLASH 5 >/dev/null || fail "$how: no exit splash"
    local status=0
    wait "$program_pid" || status=$?
    unset 'numira_pids[-1]'
    local ended=$(($(now_ms) - closed_at))
    [ "$status" -eq 0 ] || fail "$how: the program ended with status $status"
    if [ "$ended" -lt 750 ] || [ "$ended" -gt 6000 ]; then
        fail "$how: the program ended ${ended} ms after the main window closed"
    fi
    ! xdotool search --onlyvisible --name '.' >/dev/null 2>&1 ||
        fail "$how: a window is left after the end"
    echo "$how: ended with status 0, ${ended} ms after the main window closed"
}

run_once close_box
run_once exit_menu
