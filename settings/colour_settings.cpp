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
