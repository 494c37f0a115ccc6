#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a tracked C++ file differs from the house style in .clang-format,
# and names the lines that do.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing" >&2; exit 1; }
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror
