# shellcheck shell=bash disable=SC2154 # numira_work and numira_pids: scripts/xvfb.sh
# SPDX-License-Identifier: MIT
# Sourced after scripts/xvfb.sh by the tests that listen as a screen reader would: a private
# D-Bus session, whose accessibility bus and registry it starts on demand, and Qt's AT-SPI
# bridge always on. The session and the accessibility bus are stopped when the test ends.

dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$numira_work/bus-address" 4>"$numira_work/bus-pid"
numira_pids+=("$(cat "$numira_work/bus-pid")")
DBUS_SESSION_BUS_ADDRESS=$(cat "$numira_work/bus-address")
export DBUS_SESSION_BUS_ADDRESS
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# shellcheck disable=SC2317 # called from the EXIT trap
numira_stop_accessibility_bus() {
    local launcher
    launcher=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID \
        string:org.a11y.Bus 2>/dev/null | awk '{print $2}') || true
    if [ -n "$launcher" ]; then kill "$launcher" 2>/dev/null || true; fi
}

# Clean-up runs to its end whatever has already died.
trap 'numira_stop_accessibility_bus; numira_cleanup' EXIT
