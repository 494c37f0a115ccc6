#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a tracked C++ file differs from the house style in .clang-format,
# and names the lines that do.
set -euo pipefail
cd "$(dirname "$0")/.."
# The code is laid out so that the clang-format of Debian 12, 13 and testing (14, 19 and 21)
# agree on it; where a version lays a construct out differently, the code is written so that
# none has a choice (a named lambda rather than one as the last argument, "= {}" after
# "struct stat").
command -v clang-format >/dev/null || { echo "clang-format is missing" >&2; exit 1; }
clang-format --version
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror
