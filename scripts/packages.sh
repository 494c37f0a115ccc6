# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Sourced by run.sh and test.sh: installs the Debian packages a step needs when
# any of them is missing.

# shellcheck disable=SC2034 # read by the scripts that source this one
numira_build_packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    libgl-dev fonts-dejavu-core)
# shellcheck disable=SC2034
numira_test_packages=(xvfb xauth xdotool xclip x11-utils libbenchmark-dev clang clang-format libclang-rt-dev
    desktop-file-utils appstream dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 lintian file
    shellcheck devscripts strace uidmap valgrind)

numira_ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Нужни са root права за: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" ||
        { "${sudo[@]}" apt-get update && "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; }
}
