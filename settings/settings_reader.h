// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "settings/colour_settings.h"

#include <cstddef>
#include <string>
#include <string_view>

// A settings file of four colours is 20 to 48 bytes. The reader looks at no
// more than this many, so that a huge file or an endless one (a device, a
// pipe) costs no more than a small one. A file of at most this many bytes is
// read whole; everything the program writes is at most this long.
inline constexpr std::size_t maxSettingsReadBytes = 64 * 1024;

// Reads the first four fields of a settings file, fed to it in pieces of any
// size, and stops taking bytes as soon as it has them: whatever follows the
// fourth field is never looked at.
//
// How a field reads:
// - UTF-8 byte order marks at the very start of the file are skipped;
// - blanks (space, tab) before a field and blank lines are skipped; CR LF, LF
//   and CR each end a line;
// - a field that starts with a double quote is the text up to the next double
//   quote, the quotes dropped; it may hold commas and line ends; a quote that
//   is never closed runs to the end of the file. Text after the closing quote
//   up to the next comma or line end is ignored, and after the fourth field's
//   closing quote nothing more is read;
// - any other field runs to the next comma or line end, blanks at its end
//   dropped; two commas in a row make an empty field;
// - a comma ends a field as a line end does, so "255,0,0,0" on one line reads
//   like the four-line form;
// - the bytes of a field are kept exactly as they are: no decoding, no check
//   that they are a colour.
// A field the input ends before is missing. A field that does not end within
// the first maxSettingsReadBytes bytes (its closing quote, or the comma, line
// end or end of the input after it, lies further on) is cut by the bound: it
// reads as an empty text, no colour, since the part of it that was read could
// be one ("0...0255" cut to "0...02"), and it is written back empty.
class SettingsReader {
public:
    // Takes bytes from the front of the chunk and returns how many it took:
    // all of them, unless the reader finished inside the chunk.
    std::size_t feed(std::string_view chunk);

    // True once four fields are read, or once a byte comes after the first
    // maxSettingsReadBytes; feed then takes nothing more. A reader that has
    // taken maxSettingsReadBytes bytes and is not done yet must be told by
    // one more byte (or by the input's end) whether the file goes on.
    bool isDone() const { return stage == State::Done; }

    // All bytes taken so far.
    std::size_t bytesTaken() const { return taken; }

    // The fields read so far, a field still open ended as at the end of the
    // file. Call it when the input ends or isDone() says so.
    ColourSettings result() const;

private:
    enum class State {
        BeforeField,  // skipping blanks and line ends
        Quoted,       // inside a quoted field
        AfterQuote,   // skipping what follows a closing quote, up to a comma or line end
        Unquoted,     // inside an unquoted field
        Done,
    };

    void take(char c);
    void keep(char c);
    void cutAtBound();
    void endField(std::string text);
    static std::string trimmedEnd(std::string text);

    State stage = State::BeforeField;
    ColourSettings found;
    std::size_t fieldsRead = 0;
    std::string pending;
    std::size_t taken = 0;
    bool atStart = true;         // nothing but whole byte order marks taken so far
    std::size_t bomMatched = 0;  // bytes of a byte order mark begun at the start
};

// Reads settings from a whole file's bytes (only the bytes needed are looked at).
ColourSettings readSettings(std::string_view bytes);
