#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the running program at rest under Xvfb, against one empty Qt window
# measured in the same run: resident memory after 3 idle seconds, and wakeups
# per second (context switches of all its threads over 10 idle seconds).
#   bench/idle.sh [build-dir]
set -euo pipefail
build=${1:-build}
numira=$build/app/numira
minimal=$build/app/numira_minimal_qt
for program in "$numira" "$minimal"; do
    [ -x "$program" ] || { echo "missing $program: build the project first" >&2; exit 1; }
done

source "$(dirname "$0")/../scripts/xvfb.sh"
work=$numira_work

switches() {  # voluntary + involuntary context switches of every thread of a process
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { sum += $2 } END { print sum }'
}

# measure <program> <window title>: prints "rss_kib wakeups_per_second"
measure() {
    "$1" >/dev/null 2>&1 &
    local pid=$!
    # Found by its process and its exact title: the start splash (untitled)
    # must have given way to the window measured.
    if ! numira_wait_windows $pid "$2" 1 30 >/dev/null; then
        kill $pid 2>/dev/null || true
        echo "the window \"$2\" of $1 never showed" >&2
        return 1
    fi
    sleep 3
    local rss
    rss=$(awk '/^VmRSS/ { print $2 }' /proc/$pid/status)
    local before after
    before=$(switches $pid)
    sleep 10
    after=$(switches $pid)
    kill $pid
    wait $pid 2>/dev/null || true
    echo "$rss $(awk -v a="$after" -v b="$before" 'BEGIN { printf "%.1f", (a - b) / 10 }')"
}

numira_figures=$(measure "$numira" 'Нумира')
minimal_figures=$(measure "$minimal" 'minimal')
read -r numira_rss numira_wakeups <<<"$numira_figures"
read -r minimal_rss minimal_wakeups <<<"$minimal_figures"

printf '%-28s %12s %12s %8s\n' "" "numira" "empty window" "ratio"
printf '%-28s %12s %12s %8s\n' "resident memory (KiB)" "$numira_rss" "$minimal_rss" \
    "$(awk -v a="$numira_rss" -v b="$minimal_rss" 'BEGIN { printf "%.2fx", a / b }')"
printf '%-28s %12s %12s\n' "idle wakeups per second" "$numira_wakeups" "$minimal_wakeups"
