// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "settings/colour_settings.h"

#include "settings/settings_reader.h"

#include <algorithm>

std::optional<ColourValue> ColourSettings::colour(SettingsField field) const {
    const auto& fieldText = text(field);
    if (!fieldText)
        return std::nullopt;
    return colourFromText(*fieldText);
}

namespace {

std::string fileBytes(const ColourSettings& settings) {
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

}  // namespace

std::string settingsFileBytes(const ColourSettings& settings) {
    std::string bytes = fileBytes(settings);
    if (bytes.size() <= maxSettingsReadBytes)
        return bytes;

    // Too long to be read back whole: the colours are kept, the texts give way.
    // First each colour is written in its shortest text ("255" for "0...0255").
    ColourSettings fitted = settings;
    for (const SettingsField field : settingsFields) {
        if (const auto colour = fitted.colour(field))
            fitted.setColour(field, *colour);
    }
    bytes = fileBytes(fitted);
    // Then the longest texts, which are no colour (a colour's text now has at
    // most eight digits), are written empty, no colour either, until it fits.
    while (bytes.size() > maxSettingsReadBytes) {
        auto& longest = *std::max_element(
            fitted.fields.begin(), fitted.fields.end(), [](const auto& a, const auto& b) {
                return a.value_or(std::string{}).size() < b.value_or(std::string{}).size();
            });
        longest = std::string();
        bytes = fileBytes(fitted);
    }
    return bytes;
}
