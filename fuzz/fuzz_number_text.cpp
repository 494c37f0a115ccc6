// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
// Typed numbers under both conventions: reading never crashes, a text that
// reads gives a finite value, and the text the program writes for that value
// fits the display and reads back as the value rounded to 15 significant
// digits. The first eight bytes are also taken as a double's bits, so that
// every finite double (subnormals and the ends of the range included) is
// written and read back the same way. Texts in the standard's own form are
// also read by std::from_chars, and both must agree.
#include "core/number_locale.h"
#include "core/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The two conventions: decimal comma with a no-break space between thousands,
// and decimal point with a comma between them.
const NumberLocale bulgarian{",", "\u00A0"};
const NumberLocale english{".", ","};

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool sameValue(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

std::optional<double> roundedToFifteenDigits(double value) {
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double rounded = 0;
    if (std::from_chars(buffer, written.ptr, rounded).ec != std::errc{})
        return std::nullopt;
    return rounded;
}

// Digits, ".", "-" and "e" only, with a digit first after the sign: a text
// both readers take the same way.
bool isStandardForm(std::string_view text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == '-' || c == '+'))
            return false;
    }
    return true;
}

void writeAndReadBack(double value, const NumberLocale& locale) {
    const std::string written = numberToText(value, locale);
    // Every result fits the display's 25 characters.
    check(written.size() <= 25);
    const auto readBack = textToNumber(written, locale);
    const auto expected = roundedToFifteenDigits(value);
    // Only just below the largest double does the 15-digit text overflow.
    check(readBack.has_value() == expected.has_value());
    if (readBack)
        check(sameValue(*readBack, std::abs(*expected) == 0 ? 0.0 : *expected));
}

void readAndWrite(std::string_view text, const NumberLocale& locale) {
    const auto value = textToNumber(text, locale);
    if (!value)
        return;
    check(std::isfinite(*value));
    writeAndReadBack(*value, locale);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    readAndWrite(text, bulgarian);
    readAndWrite(text, english);

    if (size >= sizeof(std::uint64_t)) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        const double value = std::bit_cast<double>(bits);
        if (std::isfinite(value)) {
            writeAndReadBack(value, bulgarian);
            writeAndReadBack(value, english);
        }
    }

    if (isStandardForm(text)) {
        double standard = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), standard);
        const auto ours = textToNumber(text, english);
        if (result.ec == std::errc{} && result.ptr == text.data() + text.size()) {
            check(ours.has_value() && sameValue(*ours, standard));
        } else if (result.ec == std::errc::result_out_of_range) {
            check(!ours.has_value() || *ours == 0);  // overflow fails, underflow reads zero
        } else {
            check(!ours.has_value());
        }
    }
    return 0;
}
