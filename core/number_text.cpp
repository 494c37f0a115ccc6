// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `part` stands in `text` at `at`. The first byte is tested inline: it
// tells almost every character apart, and a library call per character would
// cost more than the number's conversion itself.
bool isAt(std::string_view text, std::size_t at, std::string_view part) {
    return !part.empty() && at < text.size() && text[at] == part.front() &&
           text.substr(at, part.size()) == part;
}

// A typed number taken apart: its plain ASCII form, which std::from_chars
// reads ("-1234.5e+7"), and its value as digits × 10^scale while the digits
// fit in 64 bits.
struct ScannedNumber {
    std::size_t plainLength = 0;
    bool negative = false;
    std::uint64_t digits = 0;         // the significant digits as one integer
    long long significantDigits = 0;  // from the first non-zero digit on
    long long fractionDigits = 0;     // digits after the separator
    long long exponent = 0;           // the exponent part, saturated far out of range
};

// Strips the user's conventions off a typed number. Writes the plain form to
// `plain`, which has room for text.size() characters: the plain form is never
// longer than the text. Gives nothing when the text is no number.
std::optional<ScannedNumber> scan(std::string_view text, const NumberLocale& locale, char* plain) {
    const std::string_view group = locale.group;
    const std::string_view decimal = locale.decimal;
    ScannedNumber number;
    std::size_t& length = number.plainLength;
    std::size_t i = 0;

    auto skipGroups = [&] {
        while (isAt(text, i, group))
            i += group.size();
    };

    skipGroups();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        number.negative = text[i] == '-';
        if (number.negative)
            plain[length++] = '-';
        ++i;
    }

    bool seenDigit = false;
    bool seenDecimal = false;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            // A run of digits, the common case: found in a tight loop, copied
            // in one go and added to the integer of the significant digits.
            const std::size_t run = i;
            while (i < text.size() && isDigit(text[i]))
                ++i;
            const std::string_view digits = text.substr(run, i - run);
            std::memcpy(plain + length, digits.data(), digits.size());
            length += digits.size();
            seenDigit = true;
            if (seenDecimal)
                number.fractionDigits += static_cast<long long>(digits.size());
            for (const char c : digits) {
                if (number.significantDigits == 0 && c == '0')
                    continue;  // leading zero
                if (++number.significantDigits <= 19) {
                    number.digits = number.digits * 10 + static_cast<unsigned>(c - '0');
                }
            }
        } else if (isAt(text, i, group)) {
            i += group.size();
        } else if (!seenDecimal && isAt(text, i, decimal)) {
            plain[length++] = '.';
            i += decimal.size();
            seenDecimal = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return std::nullopt;

    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        plain[length++] = 'e';
        ++i;
        skipGroups();
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            negativeExponent = text[i] == '-';
            plain[length++] = text[i++];
        }
        bool seenExponentDigit = false;
        while (i < text.size()) {
            if (isDigit(text[i])) {
                if (number.exponent < 1'000'000'000'000) {
                    number.exponent = number.exponent * 10 + (text[i] - '0');
                }
                plain[length++] = text[i++];
                seenExponentDigit = true;
            } else if (isAt(text, i, group)) {
                i += group.size();
            } else {
                break;
            }
        }
        if (!seenExponentDigit)
            return std::nullopt;
        if (negativeExponent)
            number.exponent = -number.exponent;
    }
    if (i != text.size())
        return std::nullopt;
    return number;
}

// The exact path for the numbers people type and the calculator writes: when
// the digits and a power of ten up to 10^22 are both exact doubles, one IEEE
// multiplication or division rounds their product correctly (Clinger's fast
// path). It needs each operation rounded once, to double: FLT_EVAL_METHOD 0.
static_assert(FLT_EVAL_METHOD == 0,
              "the exact path needs double arithmetic without excess precision");

std::optional<double> exactValue(const ScannedNumber& number) {
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr long long largestPower = 22;
    constexpr std::uint64_t largestExactInteger = std::uint64_t{1} << 53;

    if (number.significantDigits > 19 || number.digits > largestExactInteger)
        return std::nullopt;
    const long long scale = number.exponent - number.fractionDigits;
    if (scale < -largestPower || scale > largestPower)
        return std::nullopt;

    double value = static_cast<double>(number.digits);
    value = scale < 0 ? value / powersOfTen[-scale] : value * powersOfTen[scale];
    return number.negative ? -value : value;
}

}  // namespace

std::optional<double> textToNumber(std::string_view text, const NumberLocale& locale) {
    // Typed numbers are short: take them apart on the stack.
    constexpr std::size_t shortText = 64;
    char stackBuffer[shortText];
    std::string longBuffer;
    char* plain = stackBuffer;
    if (text.size() > shortText) {
        longBuffer.resize(text.size());
        plain = longBuffer.data();
    }

    const auto number = scan(text, locale, plain);
    if (!number)
        return std::nullopt;
    if (const auto value = exactValue(*number))
        return value;

    // Every other number goes to the standard's correctly rounded reader.
    const char* end = plain + number->plainLength;
    double value = 0;
    const auto result = std::from_chars(plain, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large fails; too small reads as the nearest double, zero, keeping
        // the sign. The digits' count and the exponent tell the two apart: a
        // value out of range lies hundreds of decimal places from 1.
        const long long integerDigits = number->significantDigits - number->fractionDigits;
        const long long magnitude = number->exponent + integerDigits;
        if (magnitude > 0)
            return std::nullopt;
        return number->negative ? -0.0 : 0.0;
    }
    if (result.ec != std::errc{} || result.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The C "%.15g" conversion is this format exactly: 15 significant digits
// rounded to nearest on the exact binary value; the plain form when the
// rounded value's decimal exponent lies in -4 .. 14, else "d.ddde+XX" with at
// least two exponent digits; trailing zeros and a bare point dropped.
// std::to_chars writes it without the C library's locale; only the point, the
// "e" and the sign of zero are ours to change.
std::string numberToText(double value, const NumberLocale& locale) {
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return "0";  // negative zero too

    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, written.ptr);
    if (const auto e = text.find('e'); e != std::string::npos)
        text[e] = 'E';
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, locale.decimal);
    }
    return text;
}
