// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// The inputs the benchmarks and the gates share, so that a gate counts the
// very work whose times the benchmark shows: numbers where results lie and
// over every binade, and the lines of a long session.
#include "core/number_text.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace bench {

inline const NumberLocale bulgarian{",", "\u00A0"};
inline const NumberLocale english{".", ","};

constexpr std::size_t valueCount = 4096;

// Half of them where a calculator's results usually lie (the plain form),
// half random bit patterns over every binade (mostly the exponent form).
inline const std::vector<double>& values() {
    static const std::vector<double> inputs = [] {
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        std::uniform_int_distribution<int> exponent(-6, 16);
        std::vector<double> result;
        while (result.size() < valueCount) {
            double value = mantissa(random) * std::pow(10.0, exponent(random));
            if (result.size() % 2 == 1)
                value = std::bit_cast<double>(random());
            if (std::isfinite(value))
                result.push_back(value);
        }
        return result;
    }();
    return inputs;
}

// The same values as the program writes them: what it reads back.
inline std::vector<std::string> texts(const NumberLocale& locale) {
    std::vector<std::string> inputs;
    for (const double value : values())
        inputs.push_back(numberToText(value, locale));
    return inputs;
}

constexpr std::size_t tapeLineCount = 1'000'000;

// Lines as a long session writes them: operand, operator, operand, "=",
// result, with now and then a clear.
inline const std::vector<std::string>& sessionLines() {
    static const std::vector<std::string> lines = [] {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> operand(0.0, 1000.0);
        std::uniform_int_distribution<int> digits(0, 3);
        std::vector<std::string> result;
        result.reserve(tapeLineCount);
        const char* operators[] = {"+", "-", "*", "/"};
        while (result.size() < tapeLineCount) {
            const double scale = std::pow(10.0, digits(random));
            const double first = std::round(operand(random) * scale) / scale;
            const double second = std::round(operand(random)) + 1;
            result.push_back(numberToText(first, bulgarian));
            result.push_back(operators[random() % 4]);
            result.push_back(numberToText(second, bulgarian));
            result.push_back("=");
            result.push_back(numberToText(first / second, bulgarian));
            if (random() % 8 == 0)
                result.push_back("- - - - - - - - - ");
        }
        result.resize(tapeLineCount);
        return result;
    }();
    return lines;
}

}  // namespace bench
