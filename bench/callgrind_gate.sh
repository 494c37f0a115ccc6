#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A performance gate on counted instructions: runs a gate program (bench/core_gates,
# bench/window_gates) once under callgrind, which counts the instructions of a routine and of
# its baseline in the same run, and fails when their ratio passes the goal. Counted
# instructions do not move with the machine's load, as times do.
#   bench/callgrind_gate.sh <gate> <program> <measured> <baseline> <goal> <today> [<what>]
# <today> is the ratio the code gave when the goal was set, printed beside the figure.
set -euo pipefail
[ $# -ge 6 ] || { echo "usage: $0 gate program measured baseline goal today [what]" >&2; exit 2; }
gate=$1 program=$2 measured=$3 baseline=$4 goal=$5 today=$6 what=${7:-}
command -v valgrind >/dev/null || { echo "gate $gate: valgrind is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Instrumented only inside the regions; each region's count is dumped under its name.
if ! valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/counts" \
    "$program" "$measured" "$baseline" >"$work/log" 2>&1; then
    cat "$work/log" >&2
    echo "gate $gate: $program failed under callgrind" >&2
    exit 1
fi

# count <region>: the instructions callgrind dumped under the region's name.
count() {
    local file
    for file in "$work"/counts.*; do
        grep -qxF "desc: Trigger: Client Request: $1" "$file" || continue
        sed -n 's/^summary: *\([0-9][0-9]*\).*/\1/p' "$file"
        return 0
    done
}
measured_count=$(count "$measured")
baseline_count=$(count "$baseline")
if [ -z "$measured_count" ] || [ -z "$baseline_count" ] || [ "$baseline_count" -eq 0 ]; then
    cat "$work/log" >&2
    echo "gate $gate: no count for $measured or $baseline in callgrind's output" >&2
    exit 1
fi

awk -v gate="$gate" -v what="$what" -v m="$measured" -v b="$baseline" -v mc="$measured_count" \
    -v bc="$baseline_count" -v goal="$goal" -v today="$today" 'BEGIN {
        ratio = mc / bc
        met = ratio <= goal
        printf "gate %s: %s%s / %s, instructions %.0f / %.0f = %.3f, goal <= %s, today %s: %s\n",
            gate, what == "" ? "" : what ": ", m, b, mc, bc, ratio, goal, today,
            met ? "met" : "MISSED"
        exit !met }'
