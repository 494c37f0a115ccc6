#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds every libFuzzer target with clang and runs each for the given seconds.
# Fails when a target crashes, leaks, hangs on one input or stops the sanitizers,
# when no target was built, and when any code compiled for the fuzzers lacks
# the fuzzer's coverage instrumentation. With NUMIRA_WERROR=1 in the environment
# any compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
dir=build-fuzz
werror=-DNUMIRA_WERROR=$([ "${NUMIRA_WERROR:-0}" = 1 ] && echo ON || echo OFF)
CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMIRA_GUI=OFF -DNUMIRA_FUZZ=ON \
    -DNUMIRA_BENCH=OFF -DBUILD_TESTING=OFF "$werror" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"

# Every object file of the fuzz build, the libraries' as much as the targets',
# must carry coverage counters: the fuzzer learns nothing from code without them.
uninstrumented=()
while IFS= read -r -d '' object; do
    # (nm in a process substitution: grep -q stops early, which pipefail would count)
    grep -q __sanitizer_cov_8bit_counters_init < <(nm "$object") || uninstrumented+=("$object")
done < <(find "$dir" -path "$dir/CMakeFiles" -prune -o -name '*.o' -print0)
if [ ${#uninstrumented[@]} -gt 0 ]; then
    echo "built without the fuzzer's instrumentation:" >&2
    printf '  %s\n' "${uninstrumented[@]}" >&2
    exit 1
fi

failed=()
ran=0
for target in "$dir"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$dir/corpus/$name"
    log="$dir/$name.log"
    mkdir -p "$corpus"
    seeds=(); [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
    echo "== $name for ${seconds}s"
    status=0
    "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$dir/$name-" "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
    ran=$((ran + 1))
    grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$log" || true
    if [ "$status" -ne 0 ]; then
        echo "== $name FAILED with status $status; the end of $log:"
        tail -n 40 "$log"
        failed+=("$name")
    fi
done

if [ "$ran" -eq 0 ]; then
    echo "no fuzz target was built" >&2
    exit 1
fi
if [ ${#failed[@]} -gt 0 ]; then
    echo "failed: ${failed[*]}" >&2
    exit 1
fi
echo "all $ran fuzz targets ran clean"
