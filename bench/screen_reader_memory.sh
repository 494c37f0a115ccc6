#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Resident memory with a screen reader listening against the same run without one, under Xvfb
# and a private D-Bus session (tests/e2e/accessibility_bus.sh). The run without comes first,
# before anything has started the accessibility bus, so that Qt's bridge stays off in it; then
# bench/screen_reader_listener.py registers its listeners as a screen reader does, and the same
# run is made with the bridge on.
#   bench/screen_reader_memory.sh follow [build] [lines]   the tape follows 200,000 new lines
#       (or as many as given), ticked by hand (bench/follow_memory): resident memory after the
#       walk, bridge on / bridge off, at most 1.1
#   bench/screen_reader_memory.sh burst [build] [times]    the program itself, "2+3=" typed
#       1,000 times (or as many as given) as fast as xdotool types: resident memory once the
#       program is idle again, with the bridge on and off, for a person to read
set -euo pipefail
mode=${1:-}
build=${2:-build}
here=$(cd "$(dirname "$0")" && pwd)
case "$mode" in
    follow)
        lines=${3:-200000}
        program=$build/bench/follow_memory
        ;;
    burst)
        times=${3:-1000}
        program=$build/app/numira
        ;;
    *)
        echo "usage: $0 follow|burst [build-dir] [lines|times]" >&2
        exit 2
        ;;
esac
[ -x "$program" ] || { echo "missing $program: build the project first" >&2; exit 1; }

# shellcheck source=scripts/xvfb.sh
source "$here/../scripts/xvfb.sh"
# shellcheck source=tests/e2e/accessibility_bus.sh
source "$here/../tests/e2e/accessibility_bus.sh"
export HOME=$numira_work XDG_CONFIG_HOME=$numira_work/config
# The bus turns the bridge on; each run below says whether it wants it.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON

resident() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
# The CPU time a process has had so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

start_listener() {
    mkfifo "$numira_work/pace"
    /usr/bin/python3 "$here/screen_reader_listener.py" "$numira_work/ready" \
        "$numira_work/heard" "$numira_work/pace" &
    numira_pids+=("$!")
    for _ in $(seq 200); do [ -e "$numira_work/ready" ] && return 0; sleep 0.1; done
    echo "the listener never registered" >&2
    exit 1
}

# follow_run on|off: one walk; prints follow_memory's line.
follow_run() {
    local env=(env)
    [ "$1" = on ] && env+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    rm -f "$numira_work/heard"
    env+=("$program" "$lines" "$numira_work/heard")
    [ "$1" = on ] && env+=("$numira_work/pace")
    "${env[@]}"
}

# burst_run on|off: the program started, "2+3=" typed into it; prints its resident memory once
# it has used no CPU for 3 s (the follow timer has walked the tape and stopped).
burst_run() {
    local env=(env) pid window last now quiet=0 text
    [ "$1" = on ] && env+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    "${env[@]}" "$program" >/dev/null 2>&1 &
    pid=$!
    numira_pids+=("$pid")
    window=$(numira_wait_windows "$pid" 'Нумира' 1 60) || { echo "no window" >&2; exit 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    # A line end is typed as Enter, the program's "="; the last one is kept from $(...)'s trim.
    text=$(for _ in $(seq "$times"); do printf '2+3\n'; done; printf x)
    text=${text%x}
    xdotool type --delay 1 "$text"
    last=$(cpu_ticks "$pid")
    while [ "$quiet" -lt 3 ]; do
        sleep 1
        now=$(cpu_ticks "$pid")
        if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; fi
        last=$now
    done
    resident "$pid"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

case "$mode" in
    follow)
        off=$(follow_run off)
        start_listener
        on=$(follow_run on)
        echo "bridge off: $off"
        echo "bridge on:  $on"
        read -r _ off_bridge _ _ _ _ _ off_before _ off_after <<<"$off"
        read -r _ on_bridge _ _ _ _ _ on_before _ on_after <<<"$on"
        [ "$off_bridge" = off ] || { echo "the bridge was on in the run without it" >&2; exit 1; }
        [ "$on_bridge" = on ] || { echo "the bridge never came on" >&2; exit 1; }
        # What the listener heard, and the lines it was told of and could not read.
        cat "$numira_work/heard"
        awk -v a="$on_after" -v b="$off_after" -v ga="$((on_after - on_before))" \
            -v gb="$((off_after - off_before))" -v n="$lines" 'BEGIN { r = a / b; met = r <= 1.1
            printf "gate screen_reader_memory: resident memory after following %d new lines, " \
                "bridge on %d KiB (the walk %+d), off %d KiB (the walk %+d): %.3f, goal <= 1.1, " \
                "today 1.011: %s\n", n, a, ga, b, gb, r, met ? "met" : "MISSED"
            exit !met }'
        ;;
    burst)
        off=$(burst_run off)
        start_listener
        on=$(burst_run on)
        echo "resident memory once idle after $times times \"2+3=\": bridge on $on KiB, off $off KiB"
        ;;
esac
