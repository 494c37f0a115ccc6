// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The running record of the calculator: one text line per operand, operator,
// result or clear, oldest first, never changed once written. Beside the lines
// it keeps a selection that the follow tick walks down to the newest line, and
// the recorded index: the selected index as text, written by each tick.
//
// All lines live in one contiguous text, each after a CR LF, with one end
// offset per line: a tape of a million lines costs little more than its text,
// and that text is already the exported file but for its last line end.
class HistoryTape {
public:
    static constexpr std::ptrdiff_t noSelection = -1;

    void append(std::string_view line);
    // Removes every line; the selection becomes -1.
    void clear();

    std::size_t count() const { return ends.size(); }
    // The text of one line; "" for an index past the end.
    std::string_view line(std::size_t index) const;

    // Index -1 is always accepted and clears the selection; any other index
    // outside 0 .. count-1 fails and leaves the selection as it was.
    bool select(std::ptrdiff_t index);
    std::ptrdiff_t selectedIndex() const { return selected; }
    // The selected line's text, "" when nothing is selected. Only the tests
    // read it: the list shows the selection by its index.
    std::string_view selectedText() const;

    // One step of the follow timer: select the next line (a failure on the
    // last line or an empty tape leaves the selection), then record the
    // selected index as text ("-1" when nothing is selected).
    void followTick();
    // True while a follow tick would change nothing: the selection rests on
    // the newest line (or on nothing, on an empty tape) and is recorded.
    bool isSettled() const;

    const std::string& recordedIndex() const { return recorded; }

    // Bumped by every clear, so that a view can tell a cleared and refilled
    // tape from one that only grew.
    std::uint64_t generation() const { return clears; }

    // The bytes of an exported tape, in two parts written one after the other:
    // CR LF before every line, then a final CR LF (an empty tape gives CR LF
    // alone). The views are valid until the tape next changes.
    struct ExportedText {
        std::string_view lines;
        std::string_view end;
    };
    ExportedText exportedText() const { return {text, lineEnd}; }
    // The export's gathering step: the newest line becomes the selected one and
    // the recorded index is emptied until the next follow tick; then the bytes
    // as exportedText() gives them. The lines are kept in the file's form, so
    // the bytes come back without a copy.
    ExportedText gatherForExport();

private:
    static constexpr std::string_view lineEnd = "\r\n";

    std::string text;               // CR LF and a line, for every line
    std::vector<std::size_t> ends;  // where each line ends in text
    std::ptrdiff_t selected = noSelection;
    std::string recorded = "0";
    std::uint64_t clears = 0;
};
