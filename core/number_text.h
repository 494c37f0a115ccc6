// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "core/number_locale.h"

#include <optional>
#include <string>
#include <string_view>

// Reads a number the way the user types it: an optional leading sign, digits
// with at most one decimal separator, and an optional exponent ("E+15",
// "e-5", "1E5"). The grouping character is skipped wherever it stands. A text
// with no digit, with any other character, or whose value overflows a double
// gives nothing; a value too small for a double reads as the nearest one, zero
// included.
std::optional<double> textToNumber(std::string_view text, const NumberLocale& locale);

// Writes a finite value with 15 significant digits, rounded to nearest:
// plainly for decimal exponents -4 .. 14 ("0,0001", "100000000000000"),
// otherwise as mantissa, "E", sign and at least two exponent digits
// ("1E+15", "1,5E-07"). No grouping, no trailing zeros, and "-" only for
// negative values, so negative zero is written "0". A value that is not
// finite has no text: it gives "".
std::string numberToText(double value, const NumberLocale& locale);
