#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a scenario of tests/e2e/screen_reader.py, which listens as a screen reader would, under
# a real X server and a private D-Bus session of its own with Qt's AT-SPI bridge on.
# Usage: screen_reader.sh PROGRAM SCENARIO QT_VERSION
set -euo pipefail
program=$1
scenario=$2
qt_version=$3
here=$(dirname "$0")
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
# shellcheck source=tests/e2e/accessibility_bus.sh
source "$here/accessibility_bus.sh"

# Debian's own Python, which has the AT-SPI bindings, whatever python3 is first on the PATH.
/usr/bin/python3 "$here/screen_reader.py" "$scenario" "$program" "$qt_version"
