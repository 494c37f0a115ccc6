// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
// The history tape at a million lines: appending, the follow tick, the
// export's bytes against one copy of the same bytes, and the memory it takes.
#include "bench/bench_inputs.h"
#include "bench/ratio_reporter.h"
#include "history/history_tape.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t lineCount = bench::tapeLineCount;
using bench::sessionLines;

std::size_t textBytes() {
    std::size_t bytes = 0;
    for (const std::string& line : sessionLines())
        bytes += line.size();
    return bytes;
}

HistoryTape fullTape() {
    HistoryTape tape;
    for (const std::string& line : sessionLines())
        tape.append(line);
    return tape;
}

// Bytes the allocator has handed out and not taken back, mapped blocks included.
std::size_t bytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void tapeAppend(benchmark::State& state) {
    const auto& lines = sessionLines();
    for (auto _ : state) {
        HistoryTape tape;
        for (const std::string& line : lines)
            tape.append(line);
        benchmark::DoNotOptimize(tape.count());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lineCount));
    // Seconds per line: the console shows it with an "n" for nanoseconds.
    state.counters["time_per_line"] = benchmark::Counter(
        static_cast<double>(lineCount),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(tapeAppend)->Unit(benchmark::kMillisecond);

// The timer's step on a long tape: select the next line and record its index.
// The walk starts again at the top when it reaches the newest line.
void followTick(benchmark::State& state) {
    HistoryTape tape = fullTape();
    for (auto _ : state) {
        tape.followTick();
        if (tape.isSettled())
            tape.select(0);
    }
    std::string recorded = tape.recordedIndex();  // DoNotOptimize's const form is deprecated
    benchmark::DoNotOptimize(recorded);
}
BENCHMARK(followTick);

// The export's bytes from the tape, gathered and copied into one string: the
// tape keeps its lines in the file's form, so this is one copy of the 7.5 MB.
void tapeExport(benchmark::State& state) {
    HistoryTape tape = fullTape();
    for (auto _ : state) {
        const auto [lines, end] = tape.gatherForExport();
        std::string bytes;
        bytes.reserve(lines.size() + end.size());
        bytes += lines;
        bytes += end;
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lineCount));
}
BENCHMARK(tapeExport)->Unit(benchmark::kMillisecond);

// The baseline: the very same bytes, ready in one string, copied once into a
// string of the right size; the least any export of them costs. A tape that
// had to build the file's form line by line would be several times this.
void copyExportBytes(benchmark::State& state) {
    const HistoryTape tape = fullTape();
    const auto [lines, end] = tape.exportedText();
    const std::string ready = std::string(lines) + std::string(end);
    for (auto _ : state) {
        std::string bytes;
        bytes.reserve(ready.size());
        bytes += ready;
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lineCount));
}
BENCHMARK(copyExportBytes)->Unit(benchmark::kMillisecond);

// Not a timing: the bytes a million-line tape holds on to, against its text
// plus 32 bytes a line (goal: within 2x).
void tapeMemory(benchmark::State& state) {
    const auto& lines = sessionLines();
    double used = 0;
    for (auto _ : state) {
        const std::size_t before = bytesInUse();
        HistoryTape tape;
        for (const std::string& line : lines)
            tape.append(line);
        used = static_cast<double>(bytesInUse() - before);
        benchmark::DoNotOptimize(tape.count());
    }
    const double allowance = static_cast<double>(textBytes() + 32 * lineCount);
    state.counters["tape_bytes"] = used;
    state.counters["text_bytes"] = static_cast<double>(textBytes());
    state.counters["bytes_per_line"] = used / lineCount;
    state.counters["ratio_to_text_plus_32"] = used / allowance;
}
BENCHMARK(tapeMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv, {{"tapeExport", "copyExportBytes", 1.2}});
}
