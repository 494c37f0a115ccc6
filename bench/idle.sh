#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the running program at rest under Xvfb, against baselines measured in the same run,
# the programs taking turns: resident memory (VmRSS) 3 s after the window shows, over RUNS runs,
# and wakeups per second (context switches of all threads over 10 idle seconds, last run only).
# Then Numira's threads after 50 keys (25 times "1", Enter), against the same-widgets floor's.
#   bench/idle.sh [build-dir] [runs]        defaults: build 5
# Baselines: the main window's controls at their places with no logic (the "same widgets"
# floor, which Numira's memory is held to), one empty Qt window, the same window drawing one
# label (the least a window with text costs), and galculator when it is installed (a GTK
# calculator, for comparison only). Fails when Numira passes 1.1x the floor's memory or
# keeps more threads than it.
set -euo pipefail
build=${1:-build}
runs=${2:-5}
numira=$build/app/numira
minimal=$build/bench/numira_minimal_qt
for program in "$numira" "$minimal"; do
    [ -x "$program" ] || { echo "missing $program: build the project first" >&2; exit 1; }
done

# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../scripts/xvfb.sh"
work=$numira_work
export HOME=$work  # galculator writes its settings there, not in the user's home

switches() {  # voluntary + involuntary context switches of every thread of a process
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { sum += $2 } END { print sum }'
}

# measure <name> <window title> <wakeups: 0|1> <command...>: appends the resident memory in KiB
# to $work/<name>, and the wakeups per second to $work/<name>.wakeups when asked.
measure() {
    local name=$1 title=$2 wakeups=$3
    shift 3
    "$@" >/dev/null 2>&1 &
    local pid=$!
    # Found by its process and its exact title: the start splash (untitled)
    # must have given way to the window measured.
    if ! numira_wait_windows $pid "$title" 1 30 >/dev/null; then
        echo "the window \"$title\" of $1 never showed" >&2
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
        return 1
    fi
    sleep 3
    awk '/^VmRSS/ { print $2 }' /proc/$pid/status >>"$work/$name"
    if [ "$wakeups" = 1 ]; then
        local before after
        before=$(switches $pid)
        sleep 10
        after=$(switches $pid)
        awk -v a="$after" -v b="$before" 'BEGIN { printf "%.1f\n", (a - b) / 10 }' \
            >"$work/$name.wakeups"
    fi
    kill $pid
    wait $pid 2>/dev/null || true
}

galculator=$(command -v galculator || true)
# galculator's first run on a fresh X server pays for GTK's graphics probe (some 85 MB that no
# later run holds): one run, not counted, warms it up.
[ -z "$galculator" ] || measure galculator-warm-up 'galculator' 0 "$galculator"
for run in $(seq "$runs"); do
    last=$([ "$run" = "$runs" ] && echo 1 || echo 0)
    measure numira 'Нумира' "$last" "$numira"
    measure widgets 'widgets' "$last" "$minimal" widgets
    measure minimal 'minimal' "$last" "$minimal"
    measure label 'label' 0 "$minimal" label
    [ -z "$galculator" ] || measure galculator 'galculator' 0 "$galculator"
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
spread() { sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%s .. %s", v[1], v[NR] }'; }
# Ratios of the runs taken pairwise (run i of one against run i of the other): their range.
ratios() {
    paste "$work/$1" "$work/$2" | awk '{ r = $1 / $2; if (NR == 1 || r < lo) lo = r;
        if (NR == 1 || r > hi) hi = r } END { printf "%.2f .. %.2f", lo, hi }'
}

echo "resident memory 3 s after the window shows, KiB, $runs runs each, under Xvfb"
printf '  %-34s %8s   %s\n' "program" "median" "range"
for name in numira widgets minimal label galculator; do
    [ -s "$work/$name" ] || continue
    printf '  %-34s %8s   %s\n' "$name" "$(median "$work/$name")" "$(spread "$work/$name")"
done
for baseline in widgets minimal label galculator; do
    [ -s "$work/$baseline" ] || continue
    awk -v a="$(median "$work/numira")" -v b="$(median "$work/$baseline")" -v r="$(ratios numira "$baseline")" \
        -v n="$baseline" 'BEGIN { printf "  numira / %-25s %8.2fx  (runs %s)\n", n, a / b, r }'
done
echo "idle wakeups per second (last run): numira $(cat "$work/numira.wakeups")," \
    "same widgets $(cat "$work/widgets.wakeups"), empty window $(cat "$work/minimal.wakeups")"

# threads <name> <window title> <command...>: the process's threads after 50 keys.
threads() {
    local title=$1 window pid
    shift
    "$@" >/dev/null 2>&1 &
    pid=$!
    window=$(numira_wait_windows $pid "$title" 1 30) || { kill $pid; return 1; }
    for _ in $(seq 25); do xdotool key --window "$window" 1 Return 2>/dev/null; done
    sleep 1
    find "/proc/$pid/task" -mindepth 1 -maxdepth 1 | wc -l
    kill $pid
    wait $pid 2>/dev/null || true
}
numira_threads=$(threads 'Нумира' "$numira")
floor_threads=$(threads 'widgets' "$minimal" widgets)
echo "threads after 50 keys: numira $numira_threads, same widgets $floor_threads"

awk -v a="$(median "$work/numira")" -v b="$(median "$work/widgets")" -v t="$numira_threads" \
    -v f="$floor_threads" 'BEGIN {
        memory = a / b <= 1.1; threads = t <= f
        printf "  goal: memory at most 1.1x the same widgets: %s; threads no more than theirs: %s\n",
            memory ? "met" : "MISSED", threads ? "met" : "MISSED"
        exit !(memory && threads) }'
