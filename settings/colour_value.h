// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A colour in the layout the settings file stores: 0x00BBGGRR, red in the low
// byte, blue in bits 16 to 23, the top byte zero. Pure red is 255, pure blue
// 16711680, white 16777215.
using ColourValue = std::uint32_t;

inline constexpr ColourValue maxColourValue = 0x00FFFFFF;

constexpr int redOf(ColourValue colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int greenOf(ColourValue colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int blueOf(ColourValue colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}

// Channels outside 0 .. 255 are cut to their low byte. With QColor:
//   QColor(redOf(v), greenOf(v), blueOf(v))  and  colourFromRgb(c.red(), c.green(), c.blue())
constexpr ColourValue colourFromRgb(int red, int green, int blue) {
    return (static_cast<ColourValue>(red) & 0xFF) |
           ((static_cast<ColourValue>(green) & 0xFF) << 8) |
           ((static_cast<ColourValue>(blue) & 0xFF) << 16);
}

// Reads a settings field as a colour: ASCII digits only, at least one, leading
// zeros allowed ("0255" is 255), and a value of at most 16777215. Anything else
// (a sign, a blank, a decimal point, an empty text, a larger value) is no
// colour and gives nothing: whatever that field paints keeps its designed
// colour, and the field's text is still kept and written back unchanged.
std::optional<ColourValue> colourFromText(std::string_view text);

// The decimal text of a colour: digits only, no sign, no leading zeros, no
// grouping ("255", "16777215", "0"). Values above 16777215 lose their top byte,
// so the text always reads back as a colour.
std::string colourToText(ColourValue colour);
