#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when shellcheck finds anything (of any severity) in a shell script of the project:
# every tracked file that starts with a shell #! line, and the scripts that are only sourced.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts=(scripts/xvfb.sh scripts/packages.sh tests/e2e/accessibility_bus.sh)
while IFS= read -r file; do
    head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b' && scripts+=("$file")
done < <(git ls-files)
shellcheck --external-sources --source-path="$PWD" "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"
