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

# Waits up to $2 seconds for a visible window named exactly $1; prints its id.
wait_for_window() {
    local deadline=$(($(now_ms) + $2 * 1000)) id
    while [ "$(now_ms)" -lt "$deadline" ]; do
        id=$(timeout 5 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.02
    done
    return 1
}

# Waits up to $2 seconds until no visible window is named $1.
wait_for_no_window() {
    local deadline=$(($(now_ms) + $2 * 1000))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        # xdotool says 1 when nothing matches; a hung search (124) proves nothing.
        local found=0
        timeout 5 xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || found=$?
        [ "$found" -eq 1 ] && return 0
        sleep 0.02
    done
    return 1
}

run_once() {
    local how=$1
    "$program" &
    program_pid=$!
    numira_pids+=("$program_pid")

    wait_for_window Form2 10 >/dev/null || fail "$how: the start splash never showed"
    local splash_at main main_at
    splash_at=$(now_ms)
    main=$(wait_for_window 'Нумира' 15) || fail "$how: the main window never showed"
    main_at=$(now_ms)
    local after=$((main_at - splash_at))
    # Nominally 2900 ms; the polling and a busy machine only make it look later.
    if [ "$after" -lt 2700 ] || [ "$after" -gt 8000 ]; then
        fail "$how: the main window showed ${after} ms after the splash"
    fi
    wait_for_no_window Form2 2 || fail "$how: the start splash stayed after the main window"
    echo "$how: main window ${after} ms after the splash"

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
    wait_for_window Form2 5 >/dev/null || fail "$how: no exit splash"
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
