#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks, as root, that scripts/debian_release_test.sh leaves nothing behind whatever happens.
# It clones this repository's commit into a folder whose path holds a space, reaches the clone
# through a symbolic link, and runs the release test there:
#   end      to the end, with a command that does nothing;
#   sigterm  with ./test.sh, sent SIGTERM once the build has begun in the system.
# After each: the release test ended (within a minute of the signal), nothing is mounted below
# the clone, no process is left in its system, nothing outside build-debian/ changed (nor the
# host's /dev), and the system is removed (stopped by a signal, the release test leaves it,
# unmounted, for its next run). Several minutes each; not part of CI. The logs of a failed
# check are kept.
#   scripts/check_release_test_safety.sh [RELEASE [CASE...]]   (default: trixie end sigterm)
# The clone's script is the one run, so a fault planted in it (uncommitted) is what is checked.
# The base system and packages this clone's build-debian/ holds are lent to the new clone.
set -uo pipefail
cd "$(dirname "$(realpath "$0")")/.." || exit 2
repo=$(pwd -P)
release=${1:-trixie}
shift || true
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(end sigterm)
[ "$(id -u)" -eq 0 ] || { echo "run as root" >&2; exit 2; }

top=$(mktemp -d /tmp/numira-release-safety.XXXXXX)
logs=$(mktemp -d /tmp/numira-release-safety-logs.XXXXXX)
clone="$top/a clone"
link=$top/link
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The mount table's form of the clone's path: a space is written \040.
mounted_below_clone() { grep -F " ${clone// /\\040}/" /proc/self/mountinfo; }
processes_in_clone() {
    find /proc -mindepth 2 -maxdepth 2 -name root -printf '%h %l\n' 2>/dev/null |
        NUMIRA_CLONE=$clone awk 'index(substr($0, length($1) + 2), ENVIRON["NUMIRA_CLONE"] "/") == 1 {
            print substr($1, 7) }'
}

# Leaves nothing, also after a failed check: the processes, then the mounts, and the folder
# only once nothing is mounted below it.
cleanup() {
    local pids point
    mapfile -t pids < <(processes_in_clone)
    [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null
    sleep 1
    while read -r _ _ _ _ point _; do
        umount -l "$(printf '%b' "${point//\\/\\0}")" 2>/dev/null
    done < <(mounted_below_clone | sort -r -k5,5)
    if [ -n "$(mounted_below_clone)" ]; then
        echo "left $top in place: still mounted there" >&2
    else
        rm -rf --one-file-system "$top"
    fi
}
trap cleanup EXIT

# (its own copy of the objects: a local clone's hard links change whenever this repository's do)
git clone -q --no-hardlinks "$repo" "$clone" && git -C "$clone" checkout -q "$(git rev-parse HEAD)" || exit 1
# uncommitted changes to the release test are what is checked
cp "$repo/scripts/debian_release_test.sh" "$clone/scripts/debian_release_test.sh"
ln -s "$clone" "$link"
if [ -d "$repo/build-debian/cache" ]; then
    mkdir -p "$clone/build-debian"
    cp -al "$repo/build-debian/cache" "$clone/build-debian/cache"
fi

snapshot() {
    find "$clone" -path "$clone/build-debian" -prune -o -printf '%P %y %s %T@ %m\n' | sort
    find "$top" -maxdepth 1 -printf '%P %y %l\n' | sort
    find /dev -maxdepth 1 -printf '%P %y\n' | sort
}

# run_case NAME COMMAND: the release test through the link; sigterm cases are signalled once
# the build runs.
run_case() {
    local name=$1 command=$2 log=$logs/$1.log before status pid
    before=$(snapshot)
    "$link/scripts/debian_release_test.sh" "$release" "$command" >"$log" 2>&1 &
    pid=$!
    if [ "$name" = sigterm ]; then
        # the build's first compiled file, in the system (20 minutes at most for the packages)
        for _ in $(seq 1200); do
            grep -q '^\[ *[0-9]*%\] Building' "$log" && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 1
        done
        grep -q '^\[ *[0-9]*%\] Building' "$log" || { tail -n 20 "$log"; fail "$name: the build never began"; }
        local signalled=$SECONDS
        kill -TERM "$pid"
        # a minute at most: the release test's own clean-up, not the suite, then SIGKILL
        (sleep 60 && kill -KILL "$pid") 2>/dev/null &
        local timer=$!
        wait "$pid"
        status=$?
        kill "$timer" 2>/dev/null
        echo "$name: ended $((SECONDS - signalled))s after SIGTERM, status $status"
        [ "$status" -eq 143 ] || fail "$name: status $status, not 143 (SIGTERM)"
    else
        wait "$pid"
        status=$?
        echo "$name: status $status"
        [ "$status" -eq 0 ] || { tail -n 20 "$log"; fail "$name: status $status"; }
    fi
    local mounted processes
    mounted=$(mounted_below_clone)
    [ -z "$mounted" ] || fail "$name: still mounted below the clone: $mounted"
    processes=$(processes_in_clone)
    [ -z "$processes" ] || fail "$name: processes left in the system: $processes"
    [ "$name" = sigterm ] || [ ! -e "$clone/build-debian/$release/root" ] ||
        fail "$name: the system was not removed"
    [ "$before" = "$(snapshot)" ] ||
        fail "$name: outside build-debian/ something changed: $(diff <(echo "$before") <(snapshot))"
    grep -q '^refusing\|still mounted' "$log" && fail "$name: $(grep '^refusing\|still mounted' "$log")"
}

for name in "${cases[@]}"; do
    case "$name" in
        end) run_case end true ;;
        sigterm) run_case sigterm ./test.sh ;;
        *)
            echo "no such case: $name" >&2
            exit 2
            ;;
    esac
done
[ "$failures" -eq 0 ] || { echo "the logs: $logs"; exit 1; }
rm -rf "$logs"
echo "the release test left nothing behind"
