// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
// The settings reader on arbitrary bytes: it never crashes, never takes a byte
// past the fourth field (nor past its bound), reads the same whatever pieces
// the bytes come in, and every file the writer makes is within the bound and
// reads back to the same colours (and the same texts, where they fit).
#include "settings/colour_settings.h"
#include "settings/colour_value.h"
#include "settings/settings_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// What the writer promises to read back: any text without a double quote,
// and a text with one only in the shape an unquoted field has (no comma, no
// line end, no blank at either end, no quote in front).
bool writable(const std::string& text) {
    if (text.find('"') == std::string::npos)
        return true;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    return text.find_first_of(",\r\n") == std::string::npos && text.front() != '"' &&
           !isBlank(text.front()) && !isBlank(text.back());
}

// A missing field is written as an empty one.
ColourSettings asWritten(ColourSettings settings) {
    for (auto& field : settings.fields)
        if (!field)
            field = std::string();
    return settings;
}

void checkRoundTrip(const ColourSettings& settings) {
    const std::string bytes = settingsFileBytes(settings);
    check(bytes.size() <= maxSettingsReadBytes);
    const ColourSettings again = readSettings(bytes);
    for (const SettingsField field : settingsFields)
        check(again.colour(field) == settings.colour(field));
    check(settingsFileBytes(again) == bytes);
    // Four texts whose file fits the bound are written as they are.
    std::size_t textBytes = 0;
    for (const auto& field : settings.fields)
        textBytes += field ? field->size() : 0;
    if (textBytes + 4 * 4 + 2 <= maxSettingsReadBytes)
        check(again == asWritten(settings));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    SettingsReader whole;
    const std::size_t taken = whole.feed(input);
    const ColourSettings settings = whole.result();
    check(taken == whole.bytesTaken());
    check(taken <= maxSettingsReadBytes);
    check(taken == size || whole.isDone());

    // In pieces whose sizes come from the input itself: the same reading.
    SettingsReader pieces;
    std::size_t offset = 0;
    while (offset < size && !pieces.isDone()) {
        const std::size_t length = 1 + data[offset] % 7;
        pieces.feed(input.substr(offset, length));
        offset += length;
    }
    check(pieces.bytesTaken() == taken);
    check(pieces.result() == settings);

    // Nothing past what was taken matters but whether the input goes on: the
    // taken bytes and the one after them read the same, and the reader is done
    // there exactly when it was done on the whole input.
    SettingsReader prefix;
    check(prefix.feed(input.substr(0, taken + 1)) == taken);
    check(prefix.isDone() == whole.isDone());
    check(prefix.result() == settings);

    checkRoundTrip(settings);

    // The writer on texts cut from the input at arbitrary places.
    ColourSettings cut;
    std::size_t start = 0;
    for (std::size_t i = 0; i < settingsFieldCount && start <= size; ++i) {
        const std::size_t length = start < size ? data[start] % 24 : 0;
        cut.fields[i] = std::string(input.substr(start, length));
        start += length + 1;
    }
    bool allWritable = true;
    for (const auto& field : cut.fields)
        allWritable = allWritable && (!field || writable(*field));
    if (allWritable)
        checkRoundTrip(cut);

    // Colours: whatever a field reads as converts back to the same value.
    for (const auto& field : settings.fields) {
        if (!field)
            continue;
        if (const auto colour = colourFromText(*field)) {
            check(*colour <= maxColourValue);
            check(colourFromText(colourToText(*colour)) == colour);
        }
    }
    return 0;
}
