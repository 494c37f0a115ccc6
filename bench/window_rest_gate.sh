#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The main window's gates under Xvfb, each against the same-widgets floor (numira_minimal_qt
# widgets: the main window's controls at their places, with no logic) started in turn on the
# same server; what they count (resident memory, context switches, threads, from /proc) does
# not move with the machine's load, as times do.
#   bench/window_rest_gate.sh memory [build]    resident memory 3 s after the window shows:
#                                              at most 1.1x the floor's
#   bench/window_rest_gate.sh wakeups [build]   wakeups of all threads over 10 s at rest, once
#                                              50 keys have been followed: at most 1
#   bench/window_rest_gate.sh threads [build]   threads while the tape follows 50 keys, and
#                                              once it rests: no more than the floor's
# bench/idle.sh gives the fuller picture (more runs, more baselines) for a person to read.
set -euo pipefail
mode=${1:-}
build=${2:-build}
numira=$build/app/numira
minimal=$build/bench/numira_minimal_qt
case "$mode" in memory | wakeups | threads) ;; *)
    echo "usage: $0 memory|wakeups|threads [build-dir]" >&2
    exit 2
    ;;
esac
for program in "$numira" "$minimal"; do
    [ -x "$program" ] || { echo "missing $program: build the project first" >&2; exit 1; }
done

# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../scripts/xvfb.sh"
export HOME=$numira_work XDG_CONFIG_HOME=$numira_work/config

# switches <pid>: each thread's id and its context switches so far, voluntary or not.
switches() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v id="${task##*/}" '/^(voluntary|nonvoluntary)_ctxt_switches/ { sum += $2 }
            END { print id, sum + 0 }' "$task/status" 2>/dev/null || true
    done
}
threads() { find "/proc/$1/task" -mindepth 1 -maxdepth 1 | wc -l; }
resident() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }

# start <title> <command...>: starts a program, waits for its window (the start splash, untitled,
# must have given way to it) and sets pid and window.
start() {
    local title=$1
    shift
    "$@" >/dev/null 2>&1 &
    pid=$!
    numira_pids+=("$pid")
    window=$(numira_wait_windows "$pid" "$title" 1 60) ||
        { echo "the window \"$title\" of $1 never showed" >&2; exit 1; }
}
stop() {
    local kept=() each
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    for each in "${numira_pids[@]}"; do [ "$each" = "$pid" ] || kept+=("$each"); done
    numira_pids=("${kept[@]}")
}
# 25 times "1" and Enter, each "=" three new lines on the tape for the follow timer to walk; typed
# into the focused window (XTEST), as a user types.
type_keys() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    for _ in $(seq 25); do xdotool key --delay 20 1 Return; done
}

case "$mode" in
    memory)
        start 'Нумира' "$numira"
        sleep 3
        ours=$(resident "$pid")
        stop
        start 'widgets' "$minimal" widgets
        sleep 3
        floor=$(resident "$pid")
        stop
        awk -v a="$ours" -v b="$floor" 'BEGIN { r = a / b; met = r <= 1.1
            printf "gate window_memory: resident memory 3 s after the window shows, Numira %d KiB, " \
                "same widgets %d KiB: %.3f, goal <= 1.1, today 1.04: %s\n", a, b, r,
                met ? "met" : "MISSED"
            exit !met }'
        ;;
    wakeups)
        start 'Нумира' "$numira"
        type_keys
        # At rest once the follow timer has walked to the newest line and stopped: 75 lines at
        # 15 ms a line, given ample time on a loaded machine.
        sleep 5
        switches "$pid" >"$numira_work/before"
        sleep 10
        switches "$pid" >"$numira_work/after"
        stop
        # A thread that ended in the span woke to end, one that began counts whole.
        n=$(awk 'FNR == NR { before[$1] = $2; next } { n += $2 - before[$1]; delete before[$1] }
            END { for (id in before) n++; print n + 0 }' "$numira_work/before" "$numira_work/after")
        awk -v n="$n" 'BEGIN { met = n <= 1
            printf "gate window_wakeups: context switches of all threads over 10 s at rest after " \
                "50 keys: %d, goal <= 1, today 0: %s\n", n, met ? "met" : "MISSED"
            exit !met }'
        ;;
    threads)
        # The most threads seen while the tape follows the keys and for 3 s after, with their
        # names at that moment.
        most_threads() {
            local most=0 count names=
            type_keys
            for _ in $(seq 30); do
                count=$(threads "$pid")
                if [ "$count" -gt "$most" ]; then
                    most=$count
                    names=$(cat /proc/"$pid"/task/*/comm 2>/dev/null | tr '\n' ' ')
                fi
                sleep 0.1
            done
            echo "$most $names"
        }
        start 'Нумира' "$numira"
        read -r ours ours_names <<<"$(most_threads)"
        stop
        start 'widgets' "$minimal" widgets
        read -r floor floor_names <<<"$(most_threads)"
        stop
        awk -v a="$ours" -v b="$floor" -v an="$ours_names" -v bn="$floor_names" 'BEGIN {
            met = a <= b
            printf "gate window_threads: most threads while the tape follows 50 keys and 3 s " \
                "after, Numira %d (%s), same widgets %d (%s), goal no more than the floor, " \
                "today 3 and 3: %s\n", a, an, b, bn, met ? "met" : "MISSED"
            exit !met }'
        ;;
esac
