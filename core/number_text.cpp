// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Strips the user's conventions off a typed number and leaves the plain ASCII
// form that std::from_chars reads: "-1234.5e+7". Also estimates the decimal
// exponent of the value, so that an out-of-range reading can be told apart as
// overflow (a failure) or underflow (zero).
struct PlainNumber {
    std::string text;
    long long magnitude = 0;  // roughly log10 of the value; only its sign matters
    bool isZero = true;
};

std::optional<PlainNumber> toPlain(std::string_view text, const NumberLocale& locale) {
    PlainNumber plain;
    plain.text.reserve(text.size());
    const std::string_view group = locale.group;
    const std::string_view decimal = locale.decimal;

    auto skipGroups = [&](std::size_t& i) {
        while (!group.empty() && text.substr(i, group.size()) == group)
            i += group.size();
    };

    std::size_t i = 0;
    skipGroups(i);
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-')
            plain.text += '-';
        ++i;
    }

    bool seenDigit = false;
    bool seenDecimal = false;
    long long integerDigits = 0;    // significant digits before the separator
    long long leadingFraction = 0;  // zeros after the separator before the first significant digit
    while (i < text.size()) {
        if (!group.empty() && text.substr(i, group.size()) == group) {
            i += group.size();
        } else if (isDigit(text[i])) {
            const char digit = text[i++];
            seenDigit = true;
            plain.text += digit;
            if (digit != '0')
                plain.isZero = false;
            if (!seenDecimal && !plain.isZero)
                ++integerDigits;
            if (seenDecimal && plain.isZero)
                ++leadingFraction;
        } else if (!seenDecimal && !decimal.empty() && text.substr(i, decimal.size()) == decimal) {
            i += decimal.size();
            seenDecimal = true;
            plain.text += '.';
        } else {
            break;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    plain.magnitude = integerDigits > 0 ? integerDigits : -leadingFraction;

    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        plain.text += 'e';
        bool negative = false;
        skipGroups(i);
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            negative = text[i] == '-';
            plain.text += text[i++];
        }
        bool seenExponentDigit = false;
        long long exponent = 0;
        while (i < text.size()) {
            if (!group.empty() && text.substr(i, group.size()) == group) {
                i += group.size();
            } else if (isDigit(text[i])) {
                seenExponentDigit = true;
                exponent = std::min<long long>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
                plain.text += text[i++];
            } else {
                break;
            }
        }
        if (!seenExponentDigit)
            return std::nullopt;
        plain.magnitude += negative ? -exponent : exponent;
    }
    if (i != text.size())
        return std::nullopt;
    return plain;
}

}  // namespace

std::optional<double> textToNumber(std::string_view text, const NumberLocale& locale) {
    const auto plain = toPlain(text, locale);
    if (!plain)
        return std::nullopt;

    const char* first = plain->text.data();
    const char* last = first + plain->text.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        if (plain->isZero || plain->magnitude <= 0) {
            // Underflow: the nearest double is zero, keeping the sign.
            return first[0] == '-' ? -0.0 : 0.0;
        }
        return std::nullopt;
    }
    if (error != std::errc{} || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string numberToText(double value, const NumberLocale& locale) {
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return "0";  // negative zero too

    // "-d.dddddddddddddde+XXX": the 15 significant digits, correctly rounded.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, 14);
    const std::string_view scientific(buffer.data(), result.ptr - buffer.data());

    const bool negative = scientific.front() == '-';
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (isDigit(c))
            digits += c;
    int exponent = 0;
    std::from_chars(scientific.data() + e + 2, scientific.data() + scientific.size(), exponent);
    if (scientific[e + 1] == '-')
        exponent = -exponent;

    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = negative ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            text += '0';
            text += locale.decimal;
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else {
            const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integerDigits) {
                text += digits;
                text.append(integerDigits - digits.size(), '0');
            } else {
                text += digits.substr(0, integerDigits);
                text += locale.decimal;
                text += digits.substr(integerDigits);
            }
        }
        return text;
    }

    text += digits.front();
    if (digits.size() > 1) {
        text += locale.decimal;
        text += digits.substr(1);
    }
    text += exponent < 0 ? "E-" : "E+";
    const int absolute = exponent < 0 ? -exponent : exponent;
    if (absolute < 10)
        text += '0';
    text += std::to_string(absolute);
    return text;
}
