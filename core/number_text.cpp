// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

namespace {

// Whether `part` stands in `text` at `at`. The first byte is tested inline: it
// tells almost every character apart, and a library call per character would
// cost more than the number's conversion itself.
bool isAt(std::string_view text, std::size_t at, std::string_view part) {
    return !part.empty() && at < text.size() && text[at] == part.front() &&
           (part.size() == 1 || text.substr(at, part.size()) == part);
}

// The grammar of a typed number: groups and a sign, digits with at most one
// decimal separator (at least one digit in all), then an optional exponent of
// "E" or "e", a sign and at least one digit. The grouping character may stand
// anywhere but inside the exponent's letter. Writes the text in the form
// std::from_chars reads ("-", digits, ".", "e", exponent sign and digits, no
// grouping) to `plain`, which has room for text.size() bytes, and gives its
// length; nothing when the text is no number.
std::optional<std::size_t> toPlain(std::string_view text, const NumberLocale& locale, char* plain) {
    const std::string_view group = locale.group;
    std::size_t i = 0;
    std::size_t n = 0;
    const auto skipGroups = [&] {
        while (isAt(text, i, group))
            i += group.size();
    };
    const auto sign = [&] {
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            return text[i++];
        return '\0';
    };
    // Copies digits and skips groups; gives how many digits it copied. It
    // works on copies of the two positions, which stay in registers.
    const auto digits = [&] {
        std::size_t from = i;
        std::size_t to = n;
        while (from < text.size()) {
            if (text[from] >= '0' && text[from] <= '9')
                plain[to++] = text[from++];
            else if (isAt(text, from, group))
                from += group.size();
            else
                break;
        }
        const std::size_t count = to - n;
        i = from;
        n = to;
        return count;
    };

    skipGroups();
    if (sign() == '-')
        plain[n++] = '-';
    std::size_t count = digits();
    if (isAt(text, i, locale.decimal)) {
        i += locale.decimal.size();
        plain[n++] = '.';
        count += digits();
    }
    if (count == 0)
        return std::nullopt;

    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        plain[n++] = 'e';
        skipGroups();
        if (const char exponentSign = sign())
            plain[n++] = exponentSign;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return n;
}

// Whether a plain number that std::from_chars found out of range is too large
// (overflow) rather than too small (underflow). Such a value lies hundreds of
// decimal places away from 1, so the side follows from where its first
// significant digit stands against the point, moved by the exponent.
bool isTooLarge(std::string_view plain) {
    const std::size_t e = std::min(plain.find('e'), plain.size());
    const std::string_view mantissa = plain.substr(0, e);
    std::string_view exponent = plain.substr(std::min(e + 1, plain.size()));
    const auto point = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size()));
    const auto first = static_cast<long long>(mantissa.find_first_not_of("-0."));
    const long long magnitude = first < point ? point - first : point + 1 - first;

    // Past any double's range and any text's length, an exponent only counts by its sign.
    constexpr long long far = 1'000'000'000'000'000;
    if (!exponent.empty() && exponent.front() == '+')
        exponent.remove_prefix(1);
    long long power = 0;
    if (!exponent.empty() &&
        std::from_chars(exponent.data(), exponent.data() + exponent.size(), power).ec !=
            std::errc{})
        power = exponent.front() == '-' ? -far : far;
    return magnitude + std::clamp(power, -far, far) > 0;
}

// Reads the plain form of a number; out of range, a value too large fails
// and one too small reads as the nearest double, zero with its sign.
std::optional<double> readPlain(std::string_view plain) {
    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (isTooLarge(plain))
            return std::nullopt;
        return plain.front() == '-' ? -0.0 : 0.0;
    }
    if (result.ec != std::errc{} || result.ptr != plain.data() + plain.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

// Most texts are read without a grammar pass: std::from_chars reads them whole
// once their decimal separator, if it is one byte, stands as a ".". It reads
// nothing but "-", digits, one ".", an exponent, and "inf" and "nan", which
// are not finite, so what it reads whole the grammar reads too, to the same
// value; unless the text holds a "." that is not its separator, which only a
// text without one can (from_chars stops at a second point). Every other text,
// and every text that fails, goes through the grammar.
std::optional<double> textToNumber(std::string_view text, const NumberLocale& locale) {
    constexpr std::size_t shortText = 64;  // any number a user types
    char buffer[shortText];
    if (locale.decimal.size() == 1 && text.size() <= shortText) {
        const char separator = locale.decimal.front();
        std::string_view plain = text;
        bool ownPoint = false;
        if (separator != '.') {
            if (const void* at = std::memchr(text.data(), separator, text.size())) {
                std::memcpy(buffer, text.data(), text.size());
                buffer[static_cast<const char*>(at) - text.data()] = '.';
                plain = {buffer, text.size()};
            } else {
                ownPoint = text.find('.') != std::string_view::npos;
            }
        }
        double value = 0;
        const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
        if (!ownPoint && result.ec == std::errc{} && result.ptr == plain.data() + plain.size() &&
            std::isfinite(value))
            return value;
    }

    std::unique_ptr<char[]> longBuffer;
    char* plain = buffer;
    if (text.size() > shortText) {
        longBuffer = std::make_unique_for_overwrite<char[]>(text.size());
        plain = longBuffer.get();
    }
    const auto length = toPlain(text, locale, plain);
    if (!length)
        return std::nullopt;
    return readPlain({plain, *length});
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
