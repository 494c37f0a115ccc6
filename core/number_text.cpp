// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/number_text.h"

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

// Whether the eight bytes at `p` are all ASCII digits, tested at once: each
// byte's high nibble is 3, and adding 6 to each byte carries none into it.
bool areEightDigits(const char* p) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    constexpr std::uint64_t highNibbles = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t threes = 0x3030303030303030;
    return (bytes & highNibbles) == threes &&
           ((bytes + 0x0606060606060606) & highNibbles) == threes;
}

// Whether `part` stands in `text` at `at`. The first byte is tested inline: it
// tells almost every character apart, and a library call per character would
// cost more than the number's conversion itself.
bool isAt(std::string_view text, std::size_t at, std::string_view part) {
    return !part.empty() && at < text.size() && text[at] == part.front() &&
           (part.size() == 1 || text.substr(at, part.size()) == part);
}

// What reading a typed number found: where it stands against the plain
// ASCII form that std::from_chars reads ("-1234.5e+7").
struct Scan {
    bool negative = false;
    bool isPlain = true;                             // std::from_chars reads the text as it stands
    std::size_t decimalAt = std::string_view::npos;  // where the separator stands, if any
    bool onlyDecimalToChange = true;  // no grouping, no "+" sign, a one-byte separator
    std::size_t plainLength = 0;      // when written out
};

// Checks a typed number against the grammar and, when `Write` is set, writes
// its plain form to `plain`, which has room for text.size() characters (the
// plain form is never longer than the text). Gives nothing when the text is no
// number. One grammar serves both: reading in place and rewriting.
template <bool Write>
std::optional<Scan> scan(std::string_view text, const NumberLocale& locale, char* plain) {
    const std::string_view group = locale.group;
    const std::string_view decimal = locale.decimal;
    Scan found;
    std::size_t& length = found.plainLength;
    std::size_t i = 0;

    auto put = [&](char c) {
        if constexpr (Write)
            plain[length++] = c;
    };
    auto skipGroups = [&] {
        while (isAt(text, i, group)) {
            i += group.size();
            found.isPlain = found.onlyDecimalToChange = false;
        }
    };

    skipGroups();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        found.negative = text[i] == '-';
        if (found.negative) {
            put('-');
        } else {
            found.isPlain = found.onlyDecimalToChange = false;
        }
        ++i;
    }

    bool seenDigit = false;
    bool seenDecimal = false;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            // A run of digits, the common case: eight at a time, then one by one.
            while (i + 8 <= text.size() && areEightDigits(text.data() + i)) {
                if constexpr (Write) {
                    std::memcpy(plain + length, text.data() + i, 8);
                    length += 8;
                }
                i += 8;
            }
            while (i < text.size() && isDigit(text[i]))
                put(text[i++]);
            seenDigit = true;
        } else if (isAt(text, i, group)) {
            skipGroups();
        } else if (!seenDecimal && isAt(text, i, decimal)) {
            put('.');
            seenDecimal = true;
            found.decimalAt = i;
            if (decimal != ".")
                found.isPlain = false;
            if (decimal.size() != 1)
                found.onlyDecimalToChange = false;
            i += decimal.size();
        } else {
            break;
        }
    }
    if (!seenDigit)
        return std::nullopt;

    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        put('e');
        ++i;
        skipGroups();
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            put(text[i++]);
        bool seenExponentDigit = false;
        while (i < text.size()) {
            if (isDigit(text[i])) {
                put(text[i++]);
                seenExponentDigit = true;
            } else if (isAt(text, i, group)) {
                skipGroups();
            } else {
                break;
            }
        }
        if (!seenExponentDigit)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return found;
}

// Whether a plain number that std::from_chars found out of range is too large
// (overflow, a failure) rather than too small (underflow, read as zero): the
// sign of its rough decimal exponent, counted from its digits and exponent. A
// value out of range lies hundreds of decimal places away from 1.
bool isTooLarge(std::string_view plain) {
    long long magnitude = 0;  // digits before the point, or minus the zeros after it
    bool significant = false;
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < plain.size() && plain[i] != 'e' && plain[i] != 'E'; ++i) {
        if (plain[i] == '-')
            continue;
        if (plain[i] == '.') {
            afterPoint = true;
        } else if (plain[i] != '0' || significant) {
            significant = true;
            if (!afterPoint)
                ++magnitude;
        } else if (afterPoint) {
            --magnitude;
        }
    }
    if (i < plain.size()) {
        ++i;
        const bool negative = i < plain.size() && plain[i] == '-';
        if (i < plain.size() && (plain[i] == '-' || plain[i] == '+'))
            ++i;
        long long exponent = 0;
        for (; i < plain.size(); ++i) {
            // Saturates far beyond any double's range and any text's length.
            if (exponent < 1'000'000'000'000)
                exponent = exponent * 10 + (plain[i] - '0');
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

std::optional<double> readPlain(std::string_view plain, bool negative) {
    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large fails; too small reads as the nearest double: zero, signed.
        if (isTooLarge(plain))
            return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (result.ec != std::errc{} || result.ptr != plain.data() + plain.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The common case, read without a grammar check of our own: a text that
// std::from_chars reads whole once the locale's one-byte separator stands as
// its point. from_chars knows no grouping and no "+" sign and stops at any
// byte it does not know, so what it reads whole our grammar reads too, to the
// same value; its "inf" and "nan" are no numbers of ours. Gives nothing when
// the text needs the full reading, which then also decides its failures.
std::optional<std::optional<double>> readDirectly(std::string_view text,
                                                  const NumberLocale& locale) {
    constexpr std::size_t shortText = 64;
    if (locale.decimal.size() != 1 || text.size() > shortText)
        return std::nullopt;
    const char separator = locale.decimal.front();
    char buffer[shortText];
    std::string_view plain = text;
    if (separator != '.') {
        // A point of its own would turn into a separator here; leave such a
        // text to the grammar, which refuses it.
        if (text.find('.') != std::string_view::npos)
            return std::nullopt;
        std::memcpy(buffer, text.data(), text.size());
        if (const auto at = text.find(separator); at != std::string_view::npos)
            buffer[at] = '.';
        plain = std::string_view(buffer, text.size());
    }
    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc{} || result.ptr != plain.data() + plain.size())
        return std::nullopt;
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

// Most texts are read directly. The others are checked first without copying. Most texts then need
// no copy at all (std::from_chars reads them in place) or only their separator changed; only
// grouped texts, a "+" sign or a multi-byte separator are written out character by character.
// Copying byte by byte costs more than the reading: the reader's 8-byte loads cannot take bytes
// just stored one at a time.
std::optional<double> textToNumber(std::string_view text, const NumberLocale& locale) {
    if (const auto direct = readDirectly(text, locale))
        return *direct;
    const auto found = scan<false>(text, locale, nullptr);
    if (!found)
        return std::nullopt;
    if (found->isPlain)
        return readPlain(text, found->negative);

    constexpr std::size_t shortText = 64;  // typed numbers are short: use the stack
    char stackBuffer[shortText];
    std::string longBuffer;
    char* plain = stackBuffer;
    if (text.size() > shortText) {
        longBuffer.resize(text.size());
        plain = longBuffer.data();
    }
    if (found->onlyDecimalToChange) {
        std::memcpy(plain, text.data(), text.size());
        plain[found->decimalAt] = '.';
        return readPlain(std::string_view(plain, text.size()), found->negative);
    }
    const auto written = scan<true>(text, locale, plain);
    return readPlain(std::string_view(plain, written->plainLength), found->negative);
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
