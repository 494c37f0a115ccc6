// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "settings/colour_value.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

// The four colour settings of the main window, in the order of the lines of
// NMR.dat. What each paints, element by element, is said once, in
// ui/colour_commands.cpp.
enum class SettingsField {
    KeyBack = 0,     // set1: the keys' back colour
    FieldBack = 1,   // set2: the display's and the tape's back colour
    FieldText = 2,   // set3: the display's and the tape's text colour
    WindowBack = 3,  // set4: the window's back colour
};

// The four fields in the order of the file's lines.
inline constexpr std::array settingsFields{SettingsField::KeyBack, SettingsField::FieldBack,
                                           SettingsField::FieldText, SettingsField::WindowBack};
inline constexpr std::size_t settingsFieldCount = settingsFields.size();

// The texts of set1 .. set4. A field holds exactly the text it was given: the
// bytes read from the file, unchanged, or the decimal text of a colour chosen
// in this run. A field the file did not have is missing (nullopt): what it
// paints keeps its designed colour. A text that is no colour ("abc", "-1",
// "99999999") is kept as it is too, and written back unchanged.
//
// Their use, in short (ui/colour_commands.cpp):
//   opening:  settings = file.read();
//             if (auto c = settings.colour(SettingsField::KeyBack)) paint the eleven keys with *c;
//   command:  settings.setColour(SettingsField::FieldText, chosen); result = file.write(settings);
struct ColourSettings {
    std::array<std::optional<std::string>, settingsFieldCount> fields;

    const std::optional<std::string>& text(SettingsField field) const {
        return fields[static_cast<std::size_t>(field)];
    }
    void setText(SettingsField field, std::string text) {
        fields[static_cast<std::size_t>(field)] = std::move(text);
    }

    // The field's colour, or nothing when the field is missing or its text is
    // no colour value (see colourFromText).
    std::optional<ColourValue> colour(SettingsField field) const;

    // Sets the field to the decimal text of the colour ("255").
    void setColour(SettingsField field, ColourValue colour) {
        setText(field, colourToText(colour));
    }

    friend bool operator==(const ColourSettings&, const ColourSettings&) = default;
};

// The whole content of NMR.dat for these settings: four lines, set1 .. set4,
// each a double quote, the text, a double quote, CR LF; no byte-order mark,
// nothing before the first line or after the last line feed. Four colours give
// 20 to 48 bytes.
//
// Everything written here reads back the same (SettingsReader):
// - a missing field is written as an empty text, "" CR LF, which reads back as
//   an empty text; an empty text is no colour, so it paints the same;
// - a text with CR or LF in it (only a quoted field of a hand-edited file has
//   one) is written inside its quotes as it is, and reads back whole;
// - a text with a double quote in it cannot stand between quotes. Only an
//   unquoted field gives one, and such a text never holds a comma or a line
//   end, never starts with a quote and has no blanks at either end, so it is
//   written bare, exactly as it was read, followed by CR LF. Should such a
//   text begin the file with the bytes of a UTF-8 byte order mark (the
//   reader skips one there), the file begins with a blank line instead.
// A text that is none of these (a quote together with a comma, a line end or a
// leading quote or blank) never comes from the reader or from colourToText; it
// is written bare too, and would not read back the same.
//
// The file is never longer than the reader reads (maxSettingsReadBytes), so
// that it always reads back to the same colours. Texts that would make it
// longer (only a file near that bound, or a colour command on one, gives
// them) are shortened: each colour is written in its shortest text, and then,
// longest first, the texts that are no colour are written empty until the
// file fits.
std::string settingsFileBytes(const ColourSettings& settings);
