#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Numira and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
numira_ensure_packages "${numira_build_packages[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMIRA_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target numira
exec build/app/numira "$@"
