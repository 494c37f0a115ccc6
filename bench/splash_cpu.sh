#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
#
# CPU spent by the start splash's animation under Xvfb: the CPU time of all the program's
# threads (/proc/PID/task/*/schedstat) from 0.5 s to 2.8 s after start, the span in which the
# splash shows its caption and steps its bar every 30 ms. Measured in the same run and
# alternated with it:
#   - the floor: `numira_minimal_qt splash`, the same picture, caption and bar on the same
#     timeline (71 steps of a bar of three rectangles), with no logic behind them: what Qt
#     itself costs for the designed animation;
#   - an empty window (`numira_minimal_qt`), what any Qt program costs while it waits.
# All run on a session bus of their own, as on a desktop.
#   bench/splash_cpu.sh [BUILD_DIR] [STARTS]      defaults: build 3
# Prints each median and range, the splash against its floor, and exits 1 when the splash's
# median passes 1.2x the floor's.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
starts=${2:-3}
cmake --build "$build" --parallel 2 --target numira numira_minimal_qt >/dev/null
numira=$build/app/numira
minimal=$build/bench/numira_minimal_qt

source scripts/xvfb.sh
work=$numira_work

# A session bus, as every desktop has: without one, each program's accessibility bridge starts
# a bus of its own (a fork and two threads) in the middle of the span.
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
numira_pids+=($!)
for _ in $(seq 50); do [ -s "$work/bus" ] && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# Nanoseconds on the CPU, all threads of process $1 together.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum }'
}

# Sleeps until $2 nanoseconds after the moment $1 (from date +%s%N).
sleep_until() {
    local left=$(($1 + $2 - $(date +%s%N)))
    [ "$left" -gt 0 ] && sleep "$(awk -v n="$left" 'BEGIN { printf "%.3f", n / 1e9 }')"
    return 0
}

# Runs the command given, prints the microseconds of CPU it spent from 0.5 s to 2.8 s after
# its start, then ends it.
span_cpu() {
    local start pid first second
    start=$(date +%s%N)
    "$@" >/dev/null 2>>"$work/errors" &
    pid=$!
    sleep_until "$start" 500000000
    first=$(cpu_ns "$pid")
    sleep_until "$start" 2800000000
    second=$(cpu_ns "$pid")
    if ! kill "$pid" 2>/dev/null; then
        echo "$1 ended before 2.8 s; its messages: $(tail -n 3 "$work/errors")" >&2
        exit 1
    fi
    wait "$pid" 2>/dev/null || true
    echo $(((second - first) / 1000))
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'; }
range() { sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.1f .. %.1f", v[1] / 1000, v[NR] / 1000 }'; }

# One unmeasured start of each warms the file cache.
span_cpu "$minimal" >/dev/null
span_cpu "$minimal" splash >/dev/null
span_cpu "$numira" >/dev/null
for _ in $(seq "$starts"); do
    span_cpu "$minimal" >>"$work/minimal"
    span_cpu "$minimal" splash >>"$work/floor"
    span_cpu "$numira" >>"$work/numira"
done

echo "CPU from 0.5 s to 2.8 s after start, all threads, $starts starts each, under Xvfb"
echo "  empty Qt window:               median $(median "$work/minimal") ms (range $(range "$work/minimal"))"
echo "  the same splash, no logic:     median $(median "$work/floor") ms (range $(range "$work/floor"))"
echo "  numira, start splash:          median $(median "$work/numira") ms (range $(range "$work/numira"))"
awk -v n="$(median "$work/numira")" -v f="$(median "$work/floor")" 'BEGIN {
    ratio = f > 0 ? n / f : 0
    printf "  splash against its floor:      %.2f (goal: 1.2 or less)\n", ratio
    exit f <= 0 || ratio > 1.2 }'
