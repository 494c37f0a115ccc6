// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "settings/colour_value.h"

#include <algorithm>
#include <charconv>
#include <system_error>

std::optional<ColourValue> colourFromText(std::string_view text) {
    const bool allDigits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (!allDigits)
        return std::nullopt;

    // from_chars reports a value too large for the type instead of wrapping,
    // so a field of a hundred digits is simply no colour.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > maxColourValue) {
        return std::nullopt;
    }
    return static_cast<ColourValue>(value);
}

std::string colourToText(ColourValue colour) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, colour & maxColourValue);
    return std::string(buffer, result.ptr);
}
