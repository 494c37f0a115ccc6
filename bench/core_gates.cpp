// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The core's routines and their baselines as counted regions (bench/counted_region.h), on
// the inputs of number_text_bench and history_tape_bench; bench/callgrind_gate.sh compares
// the counts of a pair. `core_gates --tape-memory <goal> <today>` checks the bytes a million-line
// tape holds, natively.
#include "bench/bench_inputs.h"
#include "bench/counted_region.h"
#include "core/number_text.h"
#include "history/history_tape.h"

#include <malloc.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using bench::sessionLines;

// Keeps the compiler from dropping work whose result nothing reads.
template <typename T>
void escape(const T& value) {
    asm volatile("" : : "r"(&value) : "memory");
}

const std::vector<std::string>& bulgarianTexts() {
    static const auto inputs = bench::texts(bench::bulgarian);
    return inputs;
}

const std::vector<std::string>& englishTexts() {
    static const auto inputs = bench::texts(bench::english);
    return inputs;
}

void writeNumbers(const NumberLocale& locale) {
    for (const double value : bench::values())
        escape(numberToText(value, locale));
}

// The standard's correctly rounded writer at 15 digits, made into a text object as
// numberToText's result is.
void writeNumbersWithToChars() {
    char buffer[32];
    for (const double value : bench::values()) {
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
        escape(std::string(buffer, result.ptr));
    }
}

void readNumbers(const std::vector<std::string>& texts, const NumberLocale& locale) {
    for (const std::string& text : texts)
        escape(textToNumber(text, locale));
}

// The English texts are the bytes from_chars reads too.
void readNumbersWithFromChars() {
    for (const std::string& text : englishTexts()) {
        double value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        escape(value);
        escape(result.ptr);
    }
}

HistoryTape& millionLineTape() {
    static HistoryTape tape = [] {
        HistoryTape filled;
        for (const std::string& line : sessionLines())
            filled.append(line);
        return filled;
    }();
    return tape;
}

void appendMillionLines() {
    HistoryTape tape;
    for (const std::string& line : sessionLines())
        tape.append(line);
    escape(tape);
}

// The least a tape that keeps its text costs: the same lines, each after a CR LF, in one string.
void copyMillionLines() {
    std::string text;
    for (const std::string& line : sessionLines()) {
        text += "\r\n";
        text += line;
    }
    escape(text);
}

constexpr std::ptrdiff_t ticks = 10'000;

// The follow timer's steps from the top of the million-line tape.
void followTicks() {
    HistoryTape& tape = millionLineTape();
    tape.select(0);
    for (std::ptrdiff_t tick = 0; tick < ticks; ++tick)
        tape.followTick();
    escape(tape.recordedIndex());
}

// The least a step does: move an index one on and write it as text.
void stepAndRecordIndex() {
    std::ptrdiff_t selected = 0;
    std::string recorded;
    char buffer[24];
    for (std::ptrdiff_t tick = 0; tick < ticks; ++tick) {
        ++selected;
        recorded.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, selected).ptr);
        escape(recorded);
    }
}

// The export's bytes gathered from the tape into one string.
void gatherExport() {
    const auto [lines, end] = millionLineTape().gatherForExport();
    std::string bytes;
    bytes.reserve(lines.size() + end.size());
    bytes += lines;
    bytes += end;
    escape(bytes);
}

// The same bytes, ready in one string, copied once: the least any export of them costs.
void copyExportBytes() {
    static const std::string ready = [] {
        const auto [lines, end] = millionLineTape().exportedText();
        return std::string(lines) + std::string(end);
    }();
    std::string bytes;
    bytes.reserve(ready.size());
    bytes += ready;
    escape(bytes);
}

// Bytes the allocator has handed out and not taken back, mapped blocks included.
std::size_t bytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The bytes a million-line tape holds against its text plus 32 bytes a line.
int checkTapeMemory(double goal, double today) {
    std::size_t text = 0;
    for (const std::string& line : sessionLines())
        text += line.size();
    const std::size_t before = bytesInUse();
    HistoryTape tape;
    for (const std::string& line : sessionLines())
        tape.append(line);
    const std::size_t used = bytesInUse() - before;
    escape(tape);
    const double allowance = static_cast<double>(text + 32 * sessionLines().size());
    const double ratio = static_cast<double>(used) / allowance;
    const bool met = ratio <= goal;
    std::printf(
        "gate tape_memory: a million-line tape holds %zu bytes (%.1f a line) against its "
        "text plus 32 bytes a line (%.0f): %.2f, goal <= %.2f, today %.2f: %s\n",
        used, static_cast<double>(used) / static_cast<double>(sessionLines().size()), allowance,
        ratio, goal, today, met ? "met" : "MISSED");
    return met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--tape-memory")
        return checkTapeMemory(std::strtod(argv[2], nullptr), std::strtod(argv[3], nullptr));
    return bench::countNamedRegions(
        argc, argv,
        {
            {"numberToTextBulgarian", [] { writeNumbers(bench::bulgarian); }},
            {"numberToTextEnglish", [] { writeNumbers(bench::english); }},
            {"toCharsIntoString", writeNumbersWithToChars},
            {"textToNumberBulgarian", [] { readNumbers(bulgarianTexts(), bench::bulgarian); }},
            {"textToNumberEnglish", [] { readNumbers(englishTexts(), bench::english); }},
            {"fromChars", readNumbersWithFromChars},
            {"tapeAppend", appendMillionLines},
            {"copyLines", copyMillionLines},
            {"followTick", followTicks},
            {"stepAndRecordIndex", stepAndRecordIndex},
            {"tapeExport", gatherExport},
            {"copyExportBytes", copyExportBytes},
        });
}
