#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Numira and runs every test headless.
#   ./test.sh              the whole suite
#   ./test.sh --sanitize   the whole suite again, under AddressSanitizer and UBSan
#   ./test.sh --fuzz SECS  builds the fuzz targets with clang and runs each for SECS seconds
# With NUMIRA_WERROR=1 in the environment (as in CI) any compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/packages.sh
source scripts/packages.sh
numira_ensure_packages "${numira_build_packages[@]}" "${numira_test_packages[@]}"
jobs=$(nproc)
# Given each time, so that a build folder configured once with -Werror does not keep it.
werror=-DNUMIRA_WERROR=$([ "${NUMIRA_WERROR:-0}" = 1 ] && echo ON || echo OFF)

case "${1:-}" in
    --sanitize)
        dir=build-sanitize
        cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DNUMIRA_SANITIZE=ON -DNUMIRA_BENCH=OFF \
            "$werror" >/dev/null
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
        export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        ;;
    --fuzz)
        exec scripts/fuzz.sh "${2:-30}"
        ;;
    "")
        dir=build
        cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DNUMIRA_BENCH=ON \
            "$werror" >/dev/null
        ;;
    *)
        echo "usage: $0 [--sanitize | --fuzz SECONDS]" >&2
        exit 2
        ;;
esac

cmake --build "$dir" --parallel "$jobs"
cd "$dir"
ctest --output-on-failure --parallel "$jobs"
