#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
#
# The whole run under a real X server of its own, twice: the start splash shows, the main
# window follows about 2.9 s later and the splash goes; the main window is closed (once by
# its close box, once by the menu's "&Exit"), the exit splash shows, and the program ends by
# itself with status 0.
#
# The timeline comes from the server's own map, unmap and destroy events, stamped as they
# arrive (window_events), never from a poll: a busy machine delays what is drawn, not when the
# events say it was shown, so the bounds hold at any load.
#   start_and_exit.sh PROGRAM WM_CLOSE WINDOW_EVENTS
set -euo pipefail
program=$1
wm_close=$2
window_events=$3
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
fail() {
    echo "FAIL: $*"
    [ -s "${event_log:-}" ] && { echo "the window events:"; cat "$event_log"; }
    exit 1
}

# The server's window events, read as they come; every line is kept in the log too.
exec {events}< <(exec "$window_events")
numira_pids+=($!)
event_log=$numira_work/events
if ! read -r -t 10 -u "$events" line || [ "$line" != ready ]; then
    fail "the window events never started"
fi

# read_event <deadline ms>: the next window event, by the deadline: sets event_at, event_what,
# event_window and event_type (only windows titled "Нумира" count); fails when none comes.
read_event() {
    local left name
    while left=$(($1 - $(now_ms))) && [ "$left" -gt 0 ]; do
        IFS=' ' read -r -t "$((left / 1000)).$(printf '%03d' $((left % 1000)))" -u "$events" \
            event_at event_what event_window event_type name || return 1
        echo "$event_at $event_what $event_window $event_type $name" >>"$event_log"
        [ "$name" = "Нумира" ] && return 0
    done
    return 1
}
gone() { [ "$event_what" = unmap ] || [ "$event_what" = destroy ]; }

run_once() {
    local how=$1 started_at deadline
    : >"$event_log"
    started_at=$(now_ms)
    "$program" &
    program_pid=$!
    numira_pids+=("$program_pid")

    # The start: the splash, the main window, the splash gone.
    local splash='' splash_at='' main='' main_at='' splash_gone_at=''
    deadline=$((started_at + 20000))
    while [ -z "$splash_gone_at" ] || [ -z "$main" ]; do
        read_event "$deadline" || break
        if [ "$event_what" = map ] && [ "$event_type" = SPLASH ] && [ -z "$splash" ]; then
            splash=$event_window splash_at=$event_at
        elif [ "$event_what" = map ] && [ "$event_type" = NORMAL ] && [ -z "$main" ]; then
            main=$event_window main_at=$event_at
        elif gone && [ "$event_window" = "$splash" ]; then
            splash_gone_at=$event_at
        fi
    done
    [ -n "$splash" ] || fail "$how: the start splash never showed"
    [ -n "$main" ] || fail "$how: the main window never showed"
    [ -n "$splash_gone_at" ] || fail "$how: the start splash stayed"
    local after=$((main_at - splash_at)) since_start=$((main_at - started_at))
    [ "$after" -gt 0 ] || fail "$how: the main window showed before the splash"
    # The splash's timer starts as the program builds it, before the server shows it: the
    # main window is due 2900 ms after the program started, and a splash shown late on a busy
    # machine cannot make it come sooner than that.
    [ "$since_start" -ge 2900 ] ||
        fail "$how: the main window showed ${since_start} ms after the program started"
    # Building and showing the main window takes at most a few hundred ms even on a busy
    # machine; a splash held much longer than its time is a fault.
    [ "$after" -le 4500 ] || fail "$how: the main window showed ${after} ms after the splash"
    [ "$splash_gone_at" -ge "$main_at" ] || fail "$how: the start splash went before the main window came"
    [ $((splash_gone_at - main_at)) -le 2000 ] ||
        fail "$how: the start splash stayed $((splash_gone_at - main_at)) ms after the main window came"
    echo "$how: main window ${after} ms after the splash, ${since_start} ms after the start"
    # The window icon at every size a task bar or a switcher may ask for.
    local sizes
    sizes=$(xprop -id "$main" _NET_WM_ICON | sed -n 's/^.*Icon (\([0-9]*\) x [0-9]*):.*$/\1/p' |
        sort -n | tr '\n' ' ')
    [ "$(wc -w <<<"$sizes")" -ge 4 ] || fail "$how: the window icon carries the sizes: $sizes"
    echo "$how: the window icon carries the sizes $sizes"

    case "$how" in
        close_box) "$wm_close" "$main" ;;
        exit_menu)
            eval "$(xdotool getwindowgeometry --shell "$main")"
            numira_open_menu "$program_pid" $((X + 15)) $((Y + 8)) || fail "$how: the menu never opened"
            xdotool key e                                    # "&Exit"
            ;;
    esac
    # The end: the main window gone, the exit splash shown and gone, in whatever order the
    # first two reach the server.
    local main_gone_at='' exit_splash='' exit_splash_at='' exit_splash_gone_at=''
    deadline=$(($(now_ms) + 10000))
    while [ -z "$main_gone_at" ] || [ -z "$exit_splash_gone_at" ]; do
        read_event "$deadline" || break
        if gone && [ "$event_window" = "$main" ] && [ -z "$main_gone_at" ]; then
            main_gone_at=$event_at
        elif [ "$event_what" = map ] && [ "$event_type" = SPLASH ] && [ -z "$exit_splash" ]; then
            exit_splash=$event_window exit_splash_at=$event_at
        elif gone && [ "$event_window" = "$exit_splash" ] && [ -z "$exit_splash_gone_at" ]; then
            exit_splash_gone_at=$event_at
        fi
    done
    [ -n "$main_gone_at" ] || fail "$how: the main window never went"
    [ -n "$exit_splash" ] || fail "$how: no exit splash"
    [ -n "$exit_splash_gone_at" ] || fail "$how: the exit splash never went"
    local status=0
    wait "$program_pid" || status=$?
    local ended_at
    ended_at=$(now_ms)
    unset 'numira_pids[-1]'
    [ "$status" -eq 0 ] || fail "$how: the program ended with status $status"
    # The exit splash's 800 ms count from when the program showed it, just before the main
    # window went; the server may show it a little after that.
    local shown=$((exit_splash_gone_at - exit_splash_at)) ended=$((ended_at - main_gone_at))
    [ "$shown" -ge 600 ] || fail "$how: the exit splash was shown for ${shown} ms"
    if [ "$ended" -lt 700 ] || [ "$ended" -gt 6000 ]; then
        fail "$how: the program ended ${ended} ms after the main window went"
    fi
    ! xdotool search --onlyvisible --name '.' >/dev/null 2>&1 ||
        fail "$how: a window is left after the end"
    echo "$how: the exit splash shown for ${shown} ms; ended with status 0, ${ended} ms after the main window went"
}

run_once close_box
run_once exit_menu
