#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from this build tree with cpack, as a packager would (one
# with the umask 002 Debian gives users), and checks it: lintian finds no error and no
# warning, the program and its NMR.dat sit in
# /usr/lib/numira with /usr/bin/numira a link to the program, the desktop entry
# names the window class, the hicolor theme has the icon at 48x48 and larger, and the
# program is hardened, with no RUNPATH.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(umask 002 && cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/numira_*.deb)
failed=0
fail() { echo "$1"; failed=1; }

lintian --no-cfg --display-info "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
errors=$(grep -c '^[EW]: ' "$work/lintian.log" || true)
[ "$errors" -eq 0 ] || fail "lintian: $errors error(s) or warning(s)"

dpkg-deb -x "$deb" "$work/root"
root=$work/root
[ -x "$root/usr/lib/numira/numira" ] || fail "no program in /usr/lib/numira"
[ -f "$root/usr/lib/numira/NMR.dat" ] || fail "no NMR.dat beside the program"
[ "$(readlink "$root/usr/bin/numira")" = "../lib/numira/numira" ] ||
    fail "/usr/bin/numira is not a link to ../lib/numira/numira"
grep -qx 'StartupWMClass=numira' "$root/usr/share/applications/org.numira.Numira.desktop" ||
    fail "the desktop entry does not name the window class"
for size in 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/numira.png
    file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size" ||
        fail "no ${size}x${size} PNG icon in the hicolor theme"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/numira.svg" ] || fail "no scalable icon"
[ -f "$root/usr/share/man/man1/numira.1.gz" ] || fail "no manual page"

# The hardening of the packaged program. Two of hardening-check's probes cannot see what the
# build does. Fortify: the program's one libc call into a buffer the compiler can size
# (readlink) is proven safe as it is compiled, and the others copy into buffers of unknown
# size, so no checked (_chk) call is left to find; the test build_fortifies_calls shows that
# the same options do fortify. Control flow: Debian 12's own start files (crt1.o, crti.o)
# carry no CET note, so the linker drops the IBT/SHSTK mark that -fcf-protection put on every
# object of ours, as it does on every program Debian 12 ships. Branch protection is an arm64
# feature, which Debian 13's hardening-check looks for on amd64 too; Debian 12's knows no
# --nobranchprotection, so it is given only where the tool takes it.
program=$root/usr/lib/numira/numira
unchecked=(--nofortify --nocfprotection)
# (the help read whole first: grep -q stops early, which pipefail would count as a failure)
help=$(hardening-check --help 2>&1 || true)
if [ "$(dpkg --print-architecture)" != arm64 ] && grep -q -- --nobranchprotection <<<"$help"; then
    unchecked+=(--nobranchprotection)
fi
hardening-check "${unchecked[@]}" "$program" || fail "hardening-check failed"
! readelf -d "$program" | grep -qE '\((RUNPATH|RPATH)\)' || fail "the program has a RUNPATH"
hardening=$(grep -E '^[EWI]: .*hardening-' "$work/lintian.log" | grep -v 'hardening-no-fortify-functions' || true)
[ -z "$hardening" ] || fail "lintian: $hardening"
exit $failed
