// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "settings/colour_settings.h"

std::optional<ColourValue> ColourSettings::colour(SettingsField field) const {
    const auto& fieldText = text(field);
    if (!fieldText)
        return std::nullopt;
    return colourFromText(*fieldText);
}

std::string settingsFileBytes(const ColourSettings& settings) {
    std::string bytes;
    // A bare first field that starts with the bytes of a byte order mark would
    // lose them to the reader, which skips a mark at the start of the file; a
    // blank line in front, which the reader skips too, keeps them.
    const std::string first = settings.fields[0].value_or(std::string{});
    if (first.find('"') != std::string::npos && first.starts_with("\xEF\xBB\xBF"))
        bytes += "\r\n";
    for (const auto& field : settings.fields) {
        const std::string text = field.value_or(std::string{});
        const bool quotable = text.find('"') == std::string::npos;
        if (quotable)
            bytes += '"';
        bytes += text;
        if (quotable)
            bytes += '"';
        bytes += "\r\n";
    }
    return bytes;
}
