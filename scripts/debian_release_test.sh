#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the README's test command as a new user would on a fresh minimal Debian system:
#   scripts/debian_release_test.sh RELEASE [COMMAND]
# RELEASE is a Debian code name (trixie, forky, ...); COMMAND, run in the clone, defaults to
# "./test.sh". As root (or through sudo) it makes the system with debootstrap
# --variant=minbase from the Debian archive this machine's apt uses, installs only git and
# sudo, adds a user with sudo and the umask 002 Debian gives users, clones this repository's
# current commit (uncommitted changes are not in the clone) and runs
# NUMIRA_WERROR=1 COMMAND as that user, so the project installs every other package itself.
#
# Everything lives under build-debian/ (ignored by git): the base system of each release is
# kept there as a tarball for a week, and the .deb files apt downloaded in the system are kept
# beside it; neither holds anything the project installs, so every run starts with nothing but
# the base system, git and sudo. NUMIRA_DEBIAN_MIRROR names another archive;
# NUMIRA_DEBIAN_KEEP=1 leaves the system in build-debian/RELEASE/root after the run (its
# mounts are always undone).
#
# The system holds the host's /dev, /proc and /sys, so the script is careful with them:
# - it mounts them in a mount namespace of its own, so that they are never seen outside it and
#   end with it, even when the script is killed outright;
# - it names every path physically (the kernel's mount table and /proc/PID/root do), so that a
#   clone reached through a symbolic link, or with a space in its path, finds its own mounts;
# - it never extracts into, archives or removes the system while anything is mounted below it;
# - the long steps run in a process group of their own that the script waits for, so that
#   SIGINT or SIGTERM ends them at once, and every way out ends the system's processes and
#   undoes its mounts (stopped by a signal, it leaves the system's files, which take minutes
#   to remove, to the next run).
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
repo=$(pwd -P)
case "$repo" in
    *$'\n'*)
        echo "the clone's path holds a line break; clone it elsewhere" >&2
        exit 1
        ;;
esac

release=${1:-}
command=${2:-./test.sh}
case "$release" in
    "" | -*)
        echo "usage: $0 RELEASE [COMMAND]   (RELEASE: trixie, forky, ...)" >&2
        exit 2
        ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=NUMIRA_DEBIAN_MIRROR,NUMIRA_DEBIAN_KEEP "$self" "$@"
fi
for tool in debootstrap git chroot setsid unshare; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install $tool)" >&2; exit 1; }
done

started=$SECONDS
step() { printf '== %s (%ds)\n' "$1" $((SECONDS - started)); }

# The archive: the first URI of a Debian suite (not a security one) in apt's own sources.
archive_uri() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk '$1 == "deb" && $0 !~ /-security/ && $0 ~ /debian/ {
                 for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { print $i; exit }
             }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # deb822 stanzas, separated by blank lines
        awk 'BEGIN { RS = ""; FS = "\n" }
             /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && !/-security/ {
                 for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) {
                     split($i, words, /[ \t]+/)
                     if (words[2] ~ /debian/) print words[2]
                 }
             }' "$file"
    done
}
mirror=${NUMIRA_DEBIAN_MIRROR:-$(archive_uri | head -n 1)}
[ -n "$mirror" ] || { echo "no Debian archive in apt's sources; set NUMIRA_DEBIAN_MIRROR" >&2; exit 1; }
security=${mirror%/debian}/debian-security

work=$repo/build-debian
system=$work/$release
root=$system/root
cache=$work/cache
mkdir -p "$system" "$cache/debs-$release"

# Every mount point at or below the system, deepest first. The mount table writes a space, a
# tab, a line break and a backslash in a path as octal escapes (\040, \011, \012, \134).
mounts_below() {
    NUMIRA_ROOT=$root LC_ALL=C awk '
        function decoded(path,   out, at, code) {
            out = ""
            while ((at = index(path, "\\")) > 0) {
                code = substr(path, at + 1, 1) * 64 + substr(path, at + 2, 1) * 8
                code += substr(path, at + 3, 1)
                out = out substr(path, 1, at - 1) sprintf("%c", code)
                path = substr(path, at + 4)
            }
            return out path
        }
        BEGIN { root = ENVIRON["NUMIRA_ROOT"] }
        { point = decoded($5) }
        point == root || index(point, root "/") == 1 { print point }' /proc/self/mountinfo |
        LC_ALL=C sort -r
}

# Stops the script, before it extracts, archives, removes or mounts anything, while anything
# is mounted below the system: extracting the base system would write its device entries into
# the host's /dev, and removing the system would empty it.
require_unmounted() {
    local mounted
    mounted=$(mounts_below)
    [ -z "$mounted" ] && return 0
    printf 'refusing to %s %s: still mounted there:\n%s\n' "$1" "$root" "$mounted" >&2
    exit 1
}

# The processes whose root is the system (dbus, Xvfb and the like left behind), read in one
# pass: a readlink for each process takes a minute on a busy machine.
system_pids() {
    find /proc -mindepth 2 -maxdepth 2 -name root -printf '%h %l\n' 2>/dev/null |
        NUMIRA_ROOT=$root awk '
            BEGIN { root = ENVIRON["NUMIRA_ROOT"] }
            { pid = substr($1, 7); link = substr($0, length($1) + 2) }
            pid ~ /^[0-9]+$/ && (link == root || index(link, root "/") == 1) { print pid }'
}

# The system's processes, then its mounts. Fails while anything stays mounted.
release_system() {
    local pids
    mapfile -t pids < <(system_pids)
    if [ ${#pids[@]} -gt 0 ]; then
        kill "${pids[@]}" 2>/dev/null || true
        local until=$((SECONDS + 3))
        while [ -n "$(system_pids)" ] && [ "$SECONDS" -lt "$until" ]; do sleep 0.2; done
        mapfile -t pids < <(system_pids)
        [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null || true
    fi
    local point
    while IFS= read -r point; do
        umount "$point" 2>/dev/null || umount -l "$point" || true
    done < <(mounts_below)
    if [ -n "$(mounts_below)" ]; then
        echo "still mounted below $root:" >&2
        mounts_below >&2
        return 1
    fi
}

remove_system() {
    [ -e "$root" ] || [ -L "$root" ] || return 0
    release_system || true
    require_unmounted remove
    # --one-file-system as well: should a mount have escaped the check, rm stops at it
    rm -rf --one-file-system "$root"
}

# A long step: in a process group of its own, while the script waits. bash runs a trap only
# once its foreground command ends; waiting, it runs it at once, and the trap ends the group.
step_pid=
long_step() {
    setsid "$@" </dev/null &
    step_pid=$!
    local status=0
    wait "$step_pid" || status=$?
    step_pid=
    return "$status"
}

stop_step() {
    [ -n "$step_pid" ] || return 0
    kill -TERM -- "-$step_pid" 2>/dev/null || return 0
    local pid=$step_pid
    (
        sleep 5
        kill -KILL -- "-$pid"
    ) >/dev/null 2>&1 &
    local killer=$!
    wait "$step_pid" 2>/dev/null
    kill "$killer" 2>/dev/null
    kill -KILL -- "-$step_pid" 2>/dev/null # what the group's leader left behind
    step_pid=
}

finish() {
    local status=$?
    set +e
    trap '' INT TERM HUP # a second signal does not cut the clean-up short
    stop_step
    # the downloaded packages, for the next run
    if [ -d "$root/var/cache/apt/archives" ] && [ ! -L "$root/var/cache/apt/archives" ]; then
        find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' \
            -exec cp -n -l -t "$cache/debs-$release" {} + 2>/dev/null
    fi
    if release_system; then
        # Stopped by a signal, it ends at once: removing a whole system takes minutes, and the
        # next run removes it first.
        if [ -n "$stopped_by" ]; then
            echo "stopped by $stopped_by: $root is left, with nothing mounted, for the next run"
        elif [ "${NUMIRA_DEBIAN_KEEP:-0}" != 1 ]; then
            rm -rf --one-file-system "$root"
        fi
    else
        echo "left $root in place: something is still mounted there" >&2
        status=1
    fi
    step "done, status $status"
    exit "$status"
}

# First, in the host's mount namespace, what an earlier run may have left there (one from
# before this script had a namespace of its own); then everything else in a new namespace.
if [ "${NUMIRA_RELEASE_TEST_NAMESPACE:-}" != "$$" ]; then
    if [ -e "$root" ]; then
        release_system || { echo "refusing to run while something is mounted below $root" >&2; exit 1; }
    fi
    # unshare runs the script in place: the same process, so that a signal to the PID first
    # given reaches it.
    NUMIRA_RELEASE_TEST_NAMESPACE=$$ exec unshare --mount --propagation private "$self" "$@"
fi

remove_system
stopped_by=
trap finish EXIT
trap 'stopped_by=SIGINT; exit 130' INT
trap 'stopped_by=SIGTERM; exit 143' TERM
trap 'stopped_by=SIGHUP; exit 129' HUP

# The base system: debootstrap's minimal variant, kept as a tarball for a week. It holds only
# what debootstrap itself installs.
base=$cache/base-$release.tar
script=/usr/share/debootstrap/scripts/$release
[ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid # a release newer than this debootstrap
if [ -z "$(find "$base" -mtime -7 2>/dev/null)" ]; then
    step "debootstrap $release from $mirror"
    rm -f "$base"
    long_step debootstrap --variant=minbase --include=ca-certificates "$release" "$root" "$mirror" \
        "$script" >"$system/debootstrap.log" 2>&1 || { tail -n 30 "$system/debootstrap.log" >&2; exit 1; }
    require_unmounted archive
    long_step tar -C "$root" -cf "$base.new" . && mv "$base.new" "$base"
else
    step "base system of $release from $base"
    require_unmounted "extract into"
    mkdir -p "$root"
    long_step tar -C "$root" -xf "$base"
fi

step "mounts, apt sources, git and sudo"
require_unmounted "mount in"
# mount_in DIRECTORY MOUNT-ARGUMENTS...: on a directory of the system itself, never through a
# symbolic link out of it, and never over another mount.
mount_in() {
    local target=$root/$1
    shift
    if [ -L "$target" ] || [ ! -d "$target" ] || mountpoint -q "$target"; then
        echo "refusing to mount on $target" >&2
        exit 1
    fi
    mount "$@" "$target"
}
mount_in proc -t proc proc
mount_in sys -t sysfs sysfs
mount_in dev --bind /dev
mount_in dev/pts --bind /dev/pts
mount_in dev/shm --bind /dev/shm
rm -f "$root/etc/resolv.conf" # were it a link, cp would write through it
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# Testing and unstable have no updates suite, and testing's Release file may be past its
# Valid-Until date between the archive's updates.
case "$release" in
    forky | testing | sid | unstable)
        echo "deb $mirror $release main" >"$root/etc/apt/sources.list"
        echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99numira-valid-until"
        ;;
    *)
        printf 'deb %s %s main\ndeb %s %s-updates main\ndeb %s %s-security main\n' \
            "$mirror" "$release" "$mirror" "$release" "$security" "$release" \
            >"$root/etc/apt/sources.list"
        ;;
esac
# Quicker installs, with no effect on what is installed: no fsync in a system thrown away
# after the run, and no index of the manual pages.
in_system=(chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    DEBIAN_FRONTEND=noninteractive)
in_system() { "${in_system[@]}" "$@"; }
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/numira-unsafe-io"
echo 'man-db man-db/auto-update boolean false' | in_system debconf-set-selections
find "$cache/debs-$release" -maxdepth 1 -name '*.deb' \
    -exec cp -n -l -t "$root/var/cache/apt/archives" {} + 2>/dev/null || true

long_step "${in_system[@]}" apt-get update -q >"$system/apt.log" 2>&1 ||
    { cat "$system/apt.log" >&2; exit 1; }
long_step "${in_system[@]}" apt-get install -y -q --no-install-recommends git sudo >>"$system/apt.log" 2>&1 ||
    { tail -n 30 "$system/apt.log" >&2; exit 1; }

# A user as Debian makes one, who may use sudo, with the umask 002 Debian gives users, and
# the UTF-8 locale every Debian has (with none, Qt starts each program with a note on stderr).
user=numira
in_system useradd --create-home --shell /bin/bash --user-group "$user"
echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
chmod 0440 "$root/etc/sudoers.d/$user"

# This commit, as a bundle the user clones.
commit=$(git rev-parse HEAD)
# (without refreshing the index: nothing outside build-debian/ is written)
[ -z "$(GIT_OPTIONAL_LOCKS=0 git status --porcelain --untracked-files=no)" ] ||
    echo "note: uncommitted changes are not tested; the clone is $commit"
git bundle create "$root/tmp/numira.bundle" HEAD 2>/dev/null
chmod 0644 "$root/tmp/numira.bundle"

as_user() {
    long_step chroot "$root" runuser -u "$user" -- env -i HOME=/home/$user USER=$user LOGNAME=$user \
        SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin TERM=dumb LANG=C.UTF-8 NUMIRA_WERROR=1 \
        bash -c "umask 002; cd ~ && $1"
}
as_user "git -c advice.detachedHead=false clone -q /tmp/numira.bundle numira && git -C numira checkout -q $commit"

step "NUMIRA_WERROR=1 $command on $release as a user with umask 002"
as_user "cd numira && $command"
step "$command passed on $release"
