// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "history/line_start_index.h"

#include "history/history_tape.h"

#include <algorithm>
#include <limits>

namespace {

// A key packs three bytes; each is ASCII plus one, at most 0x80, so it fits in 8 bits and a key
// fits in 24.
constexpr std::size_t keyBytes = 3;

constexpr unsigned char lowerAscii(unsigned char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// ORs every byte together, so one byte at 0x80 or above makes the result 0x80 or more; an empty
// line counts as ASCII.
bool isAscii(std::string_view text) {
    unsigned char seen = 0;
    for (const char byte : text)
        seen |= static_cast<unsigned char>(byte);
    return seen < 0x80;
}

// Whether an ASCII line begins with a text already in lower case.
bool beginsWith(std::string_view line, std::string_view folded) {
    if (line.size() < folded.size())
        return false;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (lowerAscii(static_cast<unsigned char>(line[i])) !=
            static_cast<unsigned char>(folded[i]))
            return false;
    }
    return true;
}

}  // namespace

// Example: "Ab" folds to 'a','b' and gives 0x62, 0x63, then 0 for the missing third byte, so its
// key is 0x626300 and it sorts below every longer "ab…" line.
std::uint32_t LineStartIndex::keyOf(std::string_view line) {
    std::uint32_t key = 0;
    for (std::size_t i = 0; i < keyBytes; ++i) {
        const std::uint32_t byte =
            i < line.size() ? lowerAscii(static_cast<unsigned char>(line[i])) + 1U : 0U;
        key = key << 8 | byte;
    }
    return key;
}

void LineStartIndex::catchUp(const HistoryTape& tape, std::size_t lines) {
    // Line numbers are stored as 32-bit values, so no more lines than that limit are ever indexed.
    lines = std::min(
        {lines, tape.count(), static_cast<std::size_t>(std::numeric_limits<std::uint32_t>::max())});
    if (tape.generation() != generation || lines < indexed) {
        decltype(linesByStart)().swap(linesByStart);
        std::vector<std::uint32_t>().swap(starts);
        std::vector<std::uint32_t>().swap(unusualLines);
        indexed = 0;
        longest = 0;
        generation = tape.generation();
    }
    for (; indexed < lines; ++indexed) {
        const std::string_view line = tape.line(indexed);
        const auto number = static_cast<std::uint32_t>(indexed);
        longest = std::max(longest, line.size());
        if (!isAscii(line)) {
            unusualLines.push_back(number);
            continue;
        }
        const std::uint32_t key = keyOf(line);
        const auto [kind, made] = linesByStart.try_emplace(key);
        // Only a key seen for the first time goes into starts, at its sorted place, so starts
        // stays sorted and free of duplicates.
        if (made)
            starts.insert(std::lower_bound(starts.begin(), starts.end(), key), key);
        kind->second.push_back(number);
    }
}

std::optional<std::size_t> LineStartIndex::find(const HistoryTape& tape, const Search& search,
                                                std::size_t from, std::size_t skipBelow) const {
    from = std::min(from, indexed);
    if (auto below = firstIn(tape, search, std::max(from, skipBelow), indexed))
        return below;
    return firstIn(tape, search, skipBelow, from);
}

std::optional<std::size_t> LineStartIndex::firstIn(const HistoryTape& tape, const Search& search,
                                                   std::size_t lo, std::size_t hi) const {
    if (lo >= hi)
        return std::nullopt;
    std::optional<std::size_t> first;
    const auto firstAtOrAfter = [lo](const std::vector<std::uint32_t>& numbers) {
        return std::lower_bound(numbers.begin(), numbers.end(), lo);
    };
    const std::string_view text = search.asciiFolded;
    if (search.ascii && text.size() >= keyBytes) {
        // One kind of line begins with the text's first bytes; its lines are
        // read in order until one begins with the rest too.
        if (const auto kind = linesByStart.find(keyOf(text)); kind != linesByStart.end()) {
            for (auto it = firstAtOrAfter(kind->second); it != kind->second.end() && *it < hi;
                 ++it) {
                // A text of exactly three bytes is the whole key, so a line of that kind begins
                // with it without being read.
                if (text.size() == keyBytes || beginsWith(tape.line(*it), text)) {
                    first = *it;
                    break;
                }
            }
        }
    } else if (search.ascii) {
        // Every line of the kinds whose first bytes begin with the text begins
        // with it: the first line of each, and the earliest of those.
        const std::uint32_t lowest = keyOf(text);
        // Example: text "a" gives lowest 0x620000 and past 0x630000, and every key between them
        // begins with 'a'; an empty text spans every key.
        const std::uint32_t past = lowest + (1U << (8 * (keyBytes - text.size())));
        for (auto key = std::lower_bound(starts.begin(), starts.end(), lowest);
             key != starts.end() && *key < past; ++key) {
            const std::vector<std::uint32_t>& numbers = linesByStart.at(*key);
            const auto it = firstAtOrAfter(numbers);
            // Each kind lists its lines in order, so its first at or after lo is its earliest, and
            // the smallest of these wins.
            if (it != numbers.end() && *it < hi && (!first || *it < *first))
                first = *it;
        }
    }
    // Unusual lines are read only while they come before the best match so far; a search that is
    // not ASCII finds its lines only here.
    for (auto it = firstAtOrAfter(unusualLines);
         it != unusualLines.end() && *it < hi && (!first || *it < *first); ++it) {
        if (search.beginsUnusualLine && search.beginsUnusualLine(*it)) {
            first = *it;
            break;
        }
    }
    return first;
}
