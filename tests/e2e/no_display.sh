#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without a display it can open, the program prints one Bulgarian line and
# exits with status 1: whether no display is set, the one set is not there,
# the platform asked for does not exist, or the display never answers. After
# the line comes what Qt said, so that the cause can be found.
set -uo pipefail
program=$1
expected='Нумира: няма достъп до графичен екран; стартирайте я в работния плот или с xvfb-run numira'

# Display numbers that no X server listens on, each held for this run by a lock file made at
# once or not at all: X servers pass over a number whose lock file is there, and so does a
# second run of this test beside this one.
reserve_display() {
    local number
    for number in $(seq 4000 4100); do
        [ -e "/tmp/.X11-unix/X$number" ] && continue
        if (set -C && echo "$$" >"/tmp/.X$number-lock") 2>/dev/null; then
            echo "$number"
            return 0
        fi
    done
    return 1
}
absent_number=$(reserve_display) || { echo "no free display numbers found"; exit 1; }
silent_number=$(reserve_display) ||
    { rm -f "/tmp/.X$absent_number-lock"; echo "no free display numbers found"; exit 1; }
absent=":$absent_number"

work=$(mktemp -d)
listener=
cleanup() {
    [ -n "$listener" ] && kill "$listener" 2>/dev/null
    rm -f "/tmp/.X11-unix/X$silent_number" "/tmp/.X$absent_number-lock" "/tmp/.X$silent_number-lock"
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
# check <what> <pattern the lines after the first must match, or "" for none> <env arguments...>
check() {
    local what=$1 rest=$2
    shift 2
    local output status first after
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 30 "$program" 2>&1)
    status=$?
    first=$(printf '%s\n' "$output" | head -n 1)
    after=$(printf '%s\n' "$output" | tail -n +2)
    local ok=1
    [ "$status" -eq 1 ] && [ "$first" = "$expected" ] || ok=0
    if [ -z "$rest" ]; then
        [ -z "$after" ] || ok=0
    else
        printf '%s\n' "$after" | grep -Eq "$rest" || ok=0
    fi
    if [ "$ok" -eq 0 ]; then
        echo "$what: expected status 1, the line"
        echo "  $expected"
        echo "and after it ${rest:-nothing}; got status $status and:"
        printf '%s\n' "$output" | sed 's/^/  /'
        failures=$((failures + 1))
    else
        echo "$what: status 1, the Bulgarian line${rest:+, then the reason}"
    fi
}

check "no display set" ""
check "display $absent not there" "could not connect to display" DISPLAY="$absent"
check "X11 platform asked for, no display" "could not connect to display|xcb" QT_QPA_PLATFORM=xcb
check "no such platform" 'nonexistent.*|Available platform plugins' QT_QPA_PLATFORM=nonexistent
# Both parts of Qt's reason: the plugin that is missing and the ones there are.
output=$(env -u DISPLAY QT_QPA_PLATFORM=nonexistent timeout 30 "$program" 2>&1)
if ! printf '%s\n' "$output" | grep -q '"nonexistent"' ||
    ! printf '%s\n' "$output" | grep -q 'Available platform plugins are: .*xcb'; then
    echo "no such platform: Qt's reason incomplete:"
    printf '%s\n' "$output"
    failures=$((failures + 1))
fi

# A display whose socket accepts the connection and never says a word.
mkdir -p /tmp/.X11-unix
python3 - "/tmp/.X11-unix/X$silent_number" "$work/listening" <<'PY' &
import os, socket, sys, time
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(4)
open(sys.argv[2], "w").close()
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
PY
listener=$!
for _ in $(seq 50); do [ -e "$work/listening" ] && break; sleep 0.1; done
started=$(date +%s)
check "display :$silent_number that never answers" "numira.startup: .*no answer" \
    DISPLAY=":$silent_number"
took=$(($(date +%s) - started))
if [ "$took" -gt 25 ]; then
    echo "the silent display took $took s to give up"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
