#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Numira and starts it.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/packages.sh
source scripts/packages.sh
numira_ensure_packages "${numira_build_packages[@]}"

# Tests and benchmarks need more packages than the program; ./test.sh switches them on.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DNUMIRA_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target numira
exec build/app/numira "$@"
