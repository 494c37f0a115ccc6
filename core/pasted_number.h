// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "core/number_locale.h"

#include <string>
#include <string_view>

// Why a pasted text puts nothing on the display.
enum class PasteRefusal {
    None,        // read: the text is one number
    Empty,       // nothing but blanks and line ends
    NotANumber,  // anything but one number: a word, two numbers, an expression
    OutOfRange,  // one number, but larger than a double holds
};

// What a pasted text gives the display: the program's own text for the one
// number it holds, or why it holds none.
struct PastedNumber {
    std::string text;  // empty when refused
    PasteRefusal refusal = PasteRefusal::None;

    explicit operator bool() const { return refusal == PasteRefusal::None; }
};

// Reads a text taken from the clipboard as the number people mean when they
// copy one from elsewhere, and writes it back by the program's own number
// rules (numberToText), so that "007" gives "7" and "2,5E-3" gives "0,0025".
//
// Blanks (space, tab, no-break space, narrow no-break space) around the number
// and one line end after it are ignored. A number is an optional sign ("-",
// "+" or the typographic minus U+2212), digits with grouping and at most one
// decimal separator, and an optional exponent ("E" or "e", a sign, digits).
// Digits group by threes, from the left by one to three digits, with a space,
// a no-break space, a narrow no-break space, the locale's own grouping
// character, or with "," or "." when the text shows that they group:
//   - the last of "," and "." is the decimal separator where both stand
//     ("1,234.5", "1.234,5");
//   - a "," or "." that stands more than once groups ("1.234.567");
//   - a single one is decimal beside blank grouping ("1 234.5");
//   - a single one that is the locale's decimal separator is decimal
//     ("1,234" is 1,234 under a comma locale);
//   - a single one of the other convention groups where it could ("1.234" is
//     1234 under a comma locale, as German and many Bulgarian texts write it;
//     "1,234" likewise under a point locale), and is decimal where it cannot
//     ("12.5", "0.125", "1.2345", "1.234E5").
// Any other text is refused.
PastedNumber readPastedNumber(std::string_view text, const NumberLocale& locale);
