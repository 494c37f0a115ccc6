// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/calculator.h"

#include "core/number_text.h"

#include <cmath>
#include <optional>

namespace {

constexpr std::string_view clearLine = "- - - - - - - - - ";

// The first `limit` characters of a UTF-8 text: a result written under a
// locale with a multi-byte separator is never cut inside a character.
std::string firstCharacters(std::string text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

// A result is written only when it is a finite number: division by zero,
// overflow and domain errors all end up here as infinities or NaNs.
std::optional<double> finiteResult(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

double square(double x) {
    return std::pow(x, 2.0);
}
double cube(double x) {
    return std::pow(x, 3.0);
}
double reciprocal(double x) {
    return 1.0 / x;
}
double squareRoot(double x) {
    return std::sqrt(x);
}
double negate(double x) {
    return -x;
}

}  // namespace

void Calculator::setDisplay(std::string text) {
    text = firstCharacters(std::move(text), displayLimit);
    if (text == current.display)
        return;
    current.display = std::move(text);
    current.separatorEnabled = !current.display.empty();
    current.memoryStoreEnabled = !current.display.empty();
}

void Calculator::appendToDisplay(std::string_view text) {
    setDisplay(current.display + std::string(text));
}

void Calculator::press(Key key) {
    auto& s = current;
    switch (key) {
        case Key::Digit0:
        case Key::Digit1:
        case Key::Digit2:
        case Key::Digit3:
        case Key::Digit4:
        case Key::Digit5:
        case Key::Digit6:
        case Key::Digit7:
        case Key::Digit8:
        case Key::Digit9:
            appendToDisplay(std::string(1, static_cast<char>('0' + digitOf(key))));
            break;
        case Key::Separator:
            appendToDisplay(s.decimalMode == DecimalMode::Point ? "." : ",");
            break;
        case Key::Back:
            if (!s.display.empty()) {
                // Drop the whole last character, continuation bytes and all.
                std::size_t end = s.display.size() - 1;
                while (end > 0 && (static_cast<unsigned char>(s.display[end]) & 0xC0) == 0x80)
                    --end;
                setDisplay(s.display.substr(0, end));
            }
            break;
        case Key::Clear:
            history.append(clearLine);
            setDisplay({});
            s.pendingOperator.clear();
            s.firstOperand.clear();
            break;
        case Key::Pi:
            // π carries two decimals only.
            setDisplay(s.decimalMode == DecimalMode::Point ? "3.14" : "3,14");
            break;
        case Key::Multiply:
            pressOperator("*");
            break;
        case Key::Divide:
            pressOperator("/");
            break;
        case Key::Add:
            pressOperator("+");
            break;
        case Key::Subtract:
            pressOperator("-");
            break;
        case Key::Percent:
            pressOperator("%");
            break;
        case Key::Power:
            pressOperator("^");
            break;
        case Key::Equals:
            evaluate();
            break;
        case Key::Square:
            history.append(s.display + " ^ 2");
            applyFunction(square);
            history.append("=");
            history.append(s.display);
            break;
        case Key::Cube:
            history.append(s.display + " ^ 3");
            applyFunction(cube);
            history.append("=");
            history.append(s.display);
            break;
        case Key::Reciprocal:
            history.append("1 / " + s.display);
            applyFunction(reciprocal);
            history.append("=");
            history.append(s.display);
            break;
        case Key::SquareRoot:
            history.append(s.display);
            history.append("SQRT");
            applyFunction(squareRoot);
            history.append(s.display);
            break;
        case Key::ChangeSign:
            applyFunction(negate);
            break;
        case Key::MemoryStore:
            s.memory = s.display;
            break;
        case Key::MemoryRecall:
            setDisplay(s.memory);
            break;
        case Key::MemoryErase:
            s.memory.clear();
            break;
        case Key::ClearTape:
            history.clear();
            break;
    }
}

void Calculator::pressOperator(std::string_view op) {
    history.append(current.display);
    history.append(op);
    current.pendingOperator = op;
    current.firstOperand = current.display;
    setDisplay({});
}

// Operators do not chain: only "=" computes, and it leaves the pending
// operator and the first operand in place, so pressing it again repeats the
// operation on the value now shown.
void Calculator::evaluate() {
    auto& s = current;
    history.append(s.display);
    if (!s.display.empty()) {
        const auto first = textToNumber(s.firstOperand, numberLocale);
        const auto second = textToNumber(s.display, numberLocale);
        std::optional<double> result;
        if (first && second) {
            const double a = *first;
            const double b = *second;
            const std::string_view op = s.pendingOperator;
            if (op == "%") {
                result = finiteResult((a / 100) * b);
            } else if (op == "^") {
                result = finiteResult(std::pow(a, b));
            } else if (op == "-") {
                result = finiteResult(a - b);
            } else if (op == "+") {
                // The designed order of evaluation, kept to the last bit.
                result = finiteResult(((b - a) + a) + a);
            } else if (op == "/") {
                result = finiteResult(a / b);
            } else if (op == "*") {
                result = finiteResult(a * b);
            }
        }
        if (result)
            setDisplay(numberToText(*result, numberLocale));
    }
    history.append("=");
    history.append(s.display);
}

// A one-operand key: an empty display is left alone; otherwise the display
// takes the function's value when the text reads as a number and the value is
// finite.
void Calculator::applyFunction(double (*function)(double)) {
    if (current.display.empty())
        return;
    const auto value = textToNumber(current.display, numberLocale);
    if (!value)
        return;
    if (const auto result = finiteResult(function(*value)))
        setDisplay(numberToText(*result, numberLocale));
}
