// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
// Pasted text under both conventions: reading never crashes; a text either
// gives a number or a refusal, never both; the number's text fits the display,
// reads as a finite value, and pasted again gives itself.
#include "core/number_text.h"
#include "core/pasted_number.h"
#include "tests/support/number_locales.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void paste(std::string_view text, const NumberLocale& locale) {
    const PastedNumber pasted = readPastedNumber(text, locale);
    check(bool(pasted) == (pasted.refusal == PasteRefusal::None));
    check(bool(pasted) != pasted.text.empty());
    if (!pasted)
        return;
    check(pasted.text.size() <= 25);
    const auto value = textToNumber(pasted.text, locale);
    check(value && std::isfinite(*value));
    const PastedNumber again = readPastedNumber(pasted.text, locale);
    check(again && again.text == pasted.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    paste(text, bulgarian);
    paste(text, english);
    return 0;
}
