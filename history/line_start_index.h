// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class HistoryTape;

// Finds the tape's lines by how they begin, as a list's type-ahead does: the
// first line at or after a given one, going round to the top, that begins with
// a text, ignoring the case of letters. A search does not read the tape line by
// line: for every way a line can begin (its first three bytes, ASCII letters
// in lower case) the index keeps the numbers of the lines that begin so, in the
// tape's order, and a search reads only the lines that begin as its text does.
// A million-line tape costs four bytes a line more while the index exists.
//
// Case beyond ASCII is the caller's: a line holding any byte outside ASCII is
// kept apart, and the search hands each such line to the caller to compare.
class LineStartIndex {
public:
    // Takes in the first `lines` lines of tape (no more than it holds): those
    // appended since the last call, or all of them again once the tape was
    // cleared in between.
    void catchUp(const HistoryTape& tape, std::size_t lines);
    // The number of lines taken in.
    std::size_t lines() const { return indexed; }
    // The length in bytes of the longest of them: no line begins with a text
    // of more characters.
    std::size_t longestLine() const { return longest; }

    // The text searched for, as the caller folded it.
    struct Search {
        // Each character in lower case, when every one of them is ASCII;
        // empty otherwise (then no line of ASCII alone begins with it).
        std::string_view asciiFolded;
        bool ascii = true;
        // Whether a line holding a byte outside ASCII begins with the text.
        std::function<bool(std::size_t line)> beginsUnusualLine;
    };

    // The first line taken in, from `from` on to the last and then from the
    // top, that begins with the search's text; lines before `skipBelow` are
    // known not to (an earlier search for the start of this text found none).
    std::optional<std::size_t> find(const HistoryTape& tape, const Search& search, std::size_t from,
                                    std::size_t skipBelow = 0) const;

private:
    // The line numbers in [lo, hi) of one kind; the first that matches.
    std::optional<std::size_t> firstIn(const HistoryTape& tape, const Search& search,
                                       std::size_t lo, std::size_t hi) const;

    // A line's first three bytes (ASCII letters in lower case), each plus one
    // so that a shorter line's missing bytes, 0, sort first.
    static std::uint32_t keyOf(std::string_view line);

    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> linesByStart;
    std::vector<std::uint32_t> starts;        // the keys of linesByStart, sorted
    std::vector<std::uint32_t> unusualLines;  // lines holding a byte outside ASCII
    std::size_t indexed = 0;
    std::size_t longest = 0;
    std::uint64_t generation = 0;
};
