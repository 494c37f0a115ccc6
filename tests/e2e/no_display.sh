#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without a display it can open, the program prints one Bulgarian line and
# exits with status 1: whether no display is set, or the one set is not there.
set -uo pipefail
program=$1
expected='Нумира: няма достъп до графичен екран; стартирайте я в работния плот или с xvfb-run numira'

# A display number that no X server listens on.
absent=
for number in $(seq 4000 4100); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
        absent=":$number"
        break
    fi
done
[ -n "$absent" ] || { echo "no free display number found"; exit 1; }

failures=0
# check <what> <env arguments...>
check() {
    local what=$1
    shift
    local output status
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$program" 2>&1)
    status=$?
    if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
        echo "$what: expected status 1 and the line"
        echo "  $expected"
        echo "got status $status and:"
        printf '%s\n' "$output" | sed 's/^/  /'
        failures=$((failures + 1))
    else
        echo "$what: status 1 and the Bulgarian line"
    fi
}

check "no display set"
check "display $absent not there" DISPLAY="$absent"
check "X11 platform asked for, no display" QT_QPA_PLATFORM=xcb
[ "$failures" -eq 0 ]
