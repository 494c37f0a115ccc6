// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "history/history_tape.h"

void HistoryTape::append(std::string_view line) {
    text += lineEnd;
    text += line;
    ends.push_back(text.size());
}

// The cleared lines' memory goes back to the allocator, not kept for lines to
// come: a tape of a million lines holds some 16 MB.
void HistoryTape::clear() {
    std::string().swap(text);
    std::vector<std::size_t>().swap(ends);
    selected = noSelection;
    ++clears;
}

std::string_view HistoryTape::line(std::size_t index) const {
    if (index >= count())
        return {};
    const std::size_t begin = (index == 0 ? 0 : ends[index - 1]) + lineEnd.size();
    return std::string_view(text).substr(begin, ends[index] - begin);
}

bool HistoryTape::select(std::ptrdiff_t index) {
    if (index != noSelection && (index < 0 || static_cast<std::size_t>(index) >= count()))
        return false;
    selected = index;
    return true;
}

std::string_view HistoryTape::selectedText() const {
    return selected == noSelection ? std::string_view() : line(static_cast<std::size_t>(selected));
}

void HistoryTape::followTick() {
    select(selected + 1);
    recorded = std::to_string(selected);
}

bool HistoryTape::isSettled() const {
    const auto newest = static_cast<std::ptrdiff_t>(count()) - 1;
    return selected == newest && recorded == std::to_string(selected);
}

HistoryTape::ExportedText HistoryTape::gatherForExport() {
    select(static_cast<std::ptrdiff_t>(count()) - 1);
    recorded.clear();
    return exportedText();
}
