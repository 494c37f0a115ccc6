#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
#
# Start-up time under Xvfb: from exec to the start splash on screen, against the minimal Qt
# Widgets program (one empty window) measured in the same run, alternating the two.
#   bench/startup.sh [BUILD_DIR] [RUNS]      defaults: build 20
# Prints the median and quartiles of each, in milliseconds, and the ratio of the medians.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-20}
cmake --build "$build" --parallel 2 --target numira numira_minimal_qt >/dev/null
numira=$build/app/numira
minimal=$build/bench/numira_minimal_qt

# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
work=$numira_work

# Runs $1 and prints the microseconds until a window of it is mapped, then ends it.
# A run that shows no window within 10 s is reported on stderr and prints nothing.
time_to_window() {
    local start end pid deadline
    start=$(date +%s%N)
    deadline=$((start + 10000000000))
    "$1" >/dev/null 2>>"$work/errors" &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        if [ "$(date +%s%N)" -gt "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "no window from $1; its messages: $(tail -n 3 "$work/errors")" >&2
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            return 0
        fi
        sleep 0.005
    done
    end=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo $(((end - start) / 1000))
}

# Median and quartiles of the microsecond figures in file $1, in milliseconds.
summary() {
    sort -n "$1" | awk '{ v[NR] = $1 } END {
        printf "median %.1f ms (quartiles %.1f .. %.1f)", v[int((NR + 1) / 2)] / 1000,
               v[int((NR + 3) / 4)] / 1000, v[int((3 * NR + 3) / 4)] / 1000 }'
}

# One unmeasured run of each warms the file cache.
time_to_window "$minimal" >/dev/null
time_to_window "$numira" >/dev/null
for _ in $(seq "$runs"); do
    time_to_window "$minimal" >>"$work/minimal"
    time_to_window "$numira" >>"$work/numira"
done

echo "exec to first window, $runs runs each, under Xvfb"
echo "  minimal Qt Widgets program: $(summary "$work/minimal")"
echo "  numira, start splash:       $(summary "$work/numira")"
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
awk -v n="$(median "$work/numira")" -v m="$(median "$work/minimal")" \
    'BEGIN { printf "  ratio of the medians:       %.2f (goal: 1.15 or less)\n", n / m }'
