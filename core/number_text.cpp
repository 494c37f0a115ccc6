// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/number_text.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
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
    const std::size_t e = std::min(plain.find_first_of("eE"), plain.size());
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

// Reads a number in std::from_chars's form (its exponent's letter "e" or
// "E"); out of range, a value too large fails and one too small reads as the
// nearest double, zero with its sign.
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

// A number in the form the program writes it, taken apart: an optional "-",
// at most 19 digits with at most one decimal separator of one byte, and an
// optional exponent of "E" or "e", a sign and one to four digits. Its value
// is `digits` times ten to the `power`, negated when `negative`.
struct Decimal {
    std::uint64_t digits = 0;
    int power = 0;
    bool negative = false;
};

constexpr std::uint64_t zeros = 0x3030303030303030;  // eight "0"s

// Not zero when a byte of `word` is not a digit: a byte below "0" borrows
// into its top bit, one above "9" carries into it.
std::uint64_t nonDigits(std::uint64_t word) {
    return ((word + 0x4646464646464646) | (word - zeros)) & 0x8080808080808080;
}

// The value of eight digits, the first in the low byte: pairs, then fours,
// then the eight, each step one multiplication.
std::uint64_t valueOfEight(std::uint64_t word) {
    word -= zeros;
    word = word * 10 + (word >> 8);
    constexpr std::uint64_t pairs = 0x000000FF000000FF;
    return (((word & pairs) * 0x000F424000000064) +
            (((word >> 16) & pairs) * 0x0000271000000001)) >>
           32;
}

// Takes a text in the written form apart, `separator` its decimal separator;
// nothing for any other text (grouped, a "+" sign, more digits).
std::optional<Decimal> writtenForm(std::string_view text, char separator) {
    const char* at = text.data();
    const char* const end = at + text.size();
    Decimal number;
    if (at != end && *at == '-') {
        number.negative = true;
        ++at;
    }

    constexpr int mostDigits = 19;  // always fit in 64 bits
    int digits = 0;
    int fractionDigits = 0;
    // Eight digits are taken at a time where they stand: a digit at a time,
    // the chain of multiplications would cost more than std::from_chars. Past
    // 19 digits the value wraps, and the text is given up below.
    const auto readDigits = [&] {
        const char* const from = at;
        std::uint64_t value = number.digits;
        if constexpr (std::endian::native == std::endian::little) {
            std::uint64_t word = 0;
            while (end - at >= 8) {
                std::memcpy(&word, at, sizeof word);
                if (nonDigits(word) != 0)
                    break;
                value = value * 100'000'000 + valueOfEight(word);
                at += 8;
            }
        }
        while (at != end && static_cast<unsigned char>(*at - '0') <= 9)
            value = value * 10 + static_cast<unsigned char>(*at++ - '0');
        number.digits = value;
        const auto count = static_cast<int>(at - from);
        digits += count;
        return count;
    };
    readDigits();
    if (at != end && *at == separator) {
        ++at;
        fractionDigits = readDigits();
    }
    if (digits == 0 || digits > mostDigits)
        return std::nullopt;

    int exponent = 0;
    if (at != end && (*at == 'E' || *at == 'e')) {
        ++at;
        bool negativeExponent = false;
        if (at != end && (*at == '-' || *at == '+'))
            negativeExponent = *at++ == '-';
        const char* const from = at;
        while (at != end && static_cast<unsigned char>(*at - '0') <= 9 && at - from < 4)
            exponent = exponent * 10 + (*at++ - '0');
        if (at == from)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (at != end)
        return std::nullopt;
    number.power = exponent - fractionDigits;
    return number;
}

// The value of a taken-apart number when one rounding gives it exactly:
// digits that a double holds exactly, times or divided by a power of ten that
// a double holds exactly, is that one operation's correctly rounded result.
// Nothing otherwise (and where intermediate results are not doubles).
std::optional<double> exactValue(const Decimal& number) {
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t exactDigits = std::uint64_t{1} << 53;
    constexpr int exactPower = 22;
    if (number.digits > exactDigits || number.power < -exactPower || number.power > exactPower)
        return std::nullopt;
    const auto digits = static_cast<double>(number.digits);
    const double magnitude =
        number.power < 0 ? digits / powersOfTen[-number.power] : digits * powersOfTen[number.power];
    return number.negative ? -magnitude : magnitude;
#else
    (void)number;
    return std::nullopt;
#endif
}

// Whether a text ends in an exponent that puts its value past one exact
// rounding, whatever its digits: three exponent digits, or two beyond the
// powers of ten that a double holds exactly with as many as 19 digits before
// them. Such a text is not worth taking apart.
bool isFarExponent(std::string_view text) {
    const std::size_t n = text.size();
    if (n >= 5 && (text[n - 5] | 0x20) == 'e')
        return true;
    if (n < 4 || (text[n - 4] | 0x20) != 'e')
        return false;
    const int exponent = (text[n - 2] - '0') * 10 + (text[n - 1] - '0');
    return text[n - 3] == '-' ? exponent > 22 : exponent > 22 + 19;
}

constexpr std::size_t shortText = 64;  // any number a user types

// The grammar's reading, for every text that is not read directly; out of
// line, so that its buffers do not weigh on the direct reading.
[[gnu::noinline]] std::optional<double> readByGrammar(std::string_view text,
                                                      const NumberLocale& locale) {
    char buffer[shortText];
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

}  // namespace

// Texts are read without the grammar where they can be. A text in the written
// form whose value one rounding gives exactly (most results a calculator
// shows) is read from its parts. Otherwise std::from_chars reads the text
// once its decimal separator, if it is one byte, stands as a "." (a copy when
// it is not one already). It reads nothing but "-", digits, one ".", an
// exponent, and "inf" and "nan", which are not finite, so what it reads whole
// the grammar reads too, to the same value; unless the text holds a "." that
// is not its separator, which only a text without one can (from_chars stops at
// a second point). Every other text, and every text that fails, goes through
// the grammar.
std::optional<double> textToNumber(std::string_view text, const NumberLocale& locale) {
    if (locale.decimal.size() == 1 && text.size() <= shortText) {
        const char separator = locale.decimal.front();
        if (!isFarExponent(text)) {
            if (const auto number = writtenForm(text, separator)) {
                if (const auto value = exactValue(*number))
                    return value;
            }
        }

        char buffer[shortText];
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
    return readByGrammar(text, locale);
}

// The C "%.15g" conversion is this format exactly: 15 significant digits
// rounded to nearest on the exact binary value; the plain form when the
// rounded value's decimal exponent lies in -4 .. 14, else "d.ddde+XX" with at
// least two exponent digits; trailing zeros and a bare point dropped.
// std::to_chars writes it without the C library's locale; only the point, the
// "e" and the sign of zero are ours to change, in place before the text is
// made.
std::string numberToText(double value, const NumberLocale& locale) {
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return "0";  // negative zero too

    char buffer[32];
    char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    const auto length = static_cast<std::size_t>(end - buffer);
    // The exponent is an "e", its sign and two or three digits, so its "e" stands 4 or 5 from
    // the end; a mantissa before it has its point, if any, right after its one digit.
    char* point = nullptr;
    if (length >= 5 && (end[-4] == 'e' || end[-5] == 'e')) {
        char* const e = end[-4] == 'e' ? end - 4 : end - 5;
        *e = 'E';
        char* const afterDigit = buffer + (buffer[0] == '-' ? 2 : 1);
        if (*afterDigit == '.')
            point = afterDigit;
    } else {
        point = static_cast<char*>(std::memchr(buffer, '.', length));
    }
    if (!point || (locale.decimal.size() == 1 && locale.decimal.front() == '.'))
        return std::string(buffer, end);
    if (locale.decimal.size() == 1) {
        *point = locale.decimal.front();
        return std::string(buffer, end);
    }
    std::string text;
    text.reserve(length - 1 + locale.decimal.size());
    text.append(buffer, point).append(locale.decimal).append(point + 1, end);
    return text;
}
