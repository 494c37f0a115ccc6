# SPDX-License-Identifier: MIT
# Sourced by the scripts that need a real X server of their own: starts Xvfb on
# a free display, exports DISPLAY, and on exit stops it by its process id.
# numira_work is a temporary folder removed on exit; a script that starts
# processes of its own adds their ids to numira_pids to have them stopped too.
numira_pids=()
numira_work=$(mktemp -d)
numira_cleanup() {
    local i
    for ((i = ${#numira_pids[@]} - 1; i >= 0; i--)); do
        kill "${numira_pids[i]}" 2>/dev/null || true
    done
    rm -rf "$numira_work"
}
trap numira_cleanup EXIT

# Xvfb picks a free display and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numira_work/display" 2>/dev/null &
numira_pids+=($!)
for _ in $(seq 100); do [ -s "$numira_work/display" ] && break; sleep 0.1; done
[ -s "$numira_work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$numira_work/display")"
unset QT_QPA_PLATFORM
