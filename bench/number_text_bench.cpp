// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
// Number text against the standard library's conversions, on the same inputs.
#include "bench/bench_inputs.h"
#include "bench/ratio_reporter.h"
#include "core/number_text.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

using bench::bulgarian;
using bench::english;
using bench::texts;
using bench::values;

constexpr std::size_t inputCount = bench::valueCount;

void numberToTextBulgarian(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : values())
            benchmark::DoNotOptimize(numberToText(value, bulgarian));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputCount));
}
BENCHMARK(numberToTextBulgarian);

// The baseline: the standard's correctly rounded writer at 15 digits, made
// into a text object as numberToText's result is: into a buffer on the stack,
// then a std::string of its length.
void toCharsIntoString(benchmark::State& state) {
    char buffer[32];
    for (auto _ : state) {
        for (const double value : values()) {
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                              std::chars_format::general, 15);
            benchmark::DoNotOptimize(std::string(buffer, result.ptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputCount));
}
BENCHMARK(toCharsIntoString);

void textToNumberBulgarian(benchmark::State& state) {
    const auto inputs = texts(bulgarian);
    for (auto _ : state) {
        for (const std::string& text : inputs)
            benchmark::DoNotOptimize(textToNumber(text, bulgarian));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputCount));
}
BENCHMARK(textToNumberBulgarian);

// English texts ("." and "E+15") are what std::from_chars reads too, so the
// pair below reads exactly the same bytes.
void textToNumberEnglish(benchmark::State& state) {
    const auto inputs = texts(english);
    for (auto _ : state) {
        for (const std::string& text : inputs)
            benchmark::DoNotOptimize(textToNumber(text, english));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputCount));
}
BENCHMARK(textToNumberEnglish);

void fromChars(benchmark::State& state) {
    const auto inputs = texts(english);
    for (auto _ : state) {
        for (const std::string& text : inputs) {
            double value = 0;
            // Not const: DoNotOptimize takes what it may change (its const form is deprecated).
            auto result = std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(result.ptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputCount));
}
BENCHMARK(fromChars);

}  // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv,
                         {
                             {"numberToTextBulgarian", "toCharsIntoString", 1.2},
                             {"textToNumberEnglish", "fromChars", 1.5},
                             {"textToNumberBulgarian", "fromChars", 1.5},
                         });
}
