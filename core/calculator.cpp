// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/calculator.h"

#include "core/number_text.h"

#include <algorithm>
#include <array>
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

// The entry of `table` for `key`, or null.
template <typename Table>
auto* entryFor(const Table& table, Key key) {
    const auto entry = std::ranges::find(table, key, &Table::value_type::key);
    return entry == table.end() ? nullptr : &*entry;
}

// The operations of the six operator keys. The pending operator is kept as
// its symbol, the text the tape shows.
enum class Operator { Multiply, Divide, Add, Subtract, Percent, Power };

struct OperatorKey {
    Key key;
    Operator op;
    std::string_view symbol;
};
constexpr std::array operatorKeys{
    OperatorKey{Key::Multiply, Operator::Multiply, "*"},
    OperatorKey{Key::Divide, Operator::Divide, "/"},
    OperatorKey{Key::Add, Operator::Add, "+"},
    OperatorKey{Key::Subtract, Operator::Subtract, "-"},
    OperatorKey{Key::Percent, Operator::Percent, "%"},
    OperatorKey{Key::Power, Operator::Power, "^"},
};

// The operator whose symbol is pending; none when nothing is ("").
std::optional<Operator> operatorWithSymbol(std::string_view symbol) {
    const auto entry = std::ranges::find(operatorKeys, symbol, &OperatorKey::symbol);
    if (entry == operatorKeys.end())
        return std::nullopt;
    return entry->op;
}

double compute(Operator op, double a, double b) {
    switch (op) {
        case Operator::Percent:
            return (a / 100) * b;
        case Operator::Power:
            return std::pow(a, b);
        case Operator::Subtract:
            return a - b;
        case Operator::Add:
            // The designed order of evaluation, kept to the last bit.
            return ((b - a) + a) + a;
        case Operator::Divide:
            return a / b;
        case Operator::Multiply:
            return a * b;
    }
    return NAN;  // not reached: every operator is computed above
}

// How a one-operand key records itself on the tape.
enum class TapeRecord {
    None,     // nothing
    Formula,  // "<before><operand><after>", then "=" and the result
    Named,    // the operand and the function's name, then the result
};

struct OneOperandKey {
    Key key;
    double (*function)(double);
    TapeRecord record = TapeRecord::None;
    std::string_view before = {};
    std::string_view after = {};
    std::string_view name = {};
};
constexpr std::array oneOperandKeys{
    OneOperandKey{.key = Key::Square,
                  .function = [](double x) { return std::pow(x, 2.0); },
                  .record = TapeRecord::Formula,
                  .after = " ^ 2"},
    OneOperandKey{.key = Key::Cube,
                  .function = [](double x) { return std::pow(x, 3.0); },
                  .record = TapeRecord::Formula,
                  .after = " ^ 3"},
    OneOperandKey{.key = Key::Reciprocal,
                  .function = [](double x) { return 1.0 / x; },
                  .record = TapeRecord::Formula,
                  .before = "1 / "},
    OneOperandKey{.key = Key::SquareRoot,
                  .function = [](double x) { return std::sqrt(x); },
                  .record = TapeRecord::Named,
                  .name = "SQRT"},
    OneOperandKey{.key = Key::ChangeSign, .function = [](double x) { return -x; }},
};

// The lines a one-operand key writes before it computes, with the display as
// its operand, and after, with the display as its result; the lines are
// written whether or not the computation succeeds.
void writeOperandLines(HistoryTape& tape, const OneOperandKey& key, const std::string& operand) {
    switch (key.record) {
        case TapeRecord::None:
            break;
        case TapeRecord::Formula:
            tape.append(std::string(key.before) + operand + std::string(key.after));
            break;
        case TapeRecord::Named:
            tape.append(operand);
            tape.append(key.name);
            break;
    }
}

void writeResultLines(HistoryTape& tape, const OneOperandKey& key, const std::string& result) {
    switch (key.record) {
        case TapeRecord::None:
            break;
        case TapeRecord::Formula:
            tape.append("=");
            tape.append(result);
            break;
        case TapeRecord::Named:
            tape.append(result);
            break;
    }
}

}  // namespace

// The keys that edit the display, the memory and the tape, one operation each.
struct Calculator::Command {
    Key key;
    void (Calculator::*run)();
};

const Calculator::Command* Calculator::commandFor(Key key) {
    static constexpr std::array commands{
        Command{Key::Separator, &Calculator::typeSeparator},
        Command{Key::Back, &Calculator::removeLastCharacter},
        Command{Key::Clear, &Calculator::clear},
        Command{Key::Pi, &Calculator::typePi},
        Command{Key::MemoryStore, &Calculator::storeMemory},
        Command{Key::MemoryRecall, &Calculator::recallMemory},
        Command{Key::MemoryErase, &Calculator::eraseMemory},
        Command{Key::ClearTape, &Calculator::clearTape},
    };

    // Every key is a digit key, "=" (which computes and says how that went), or
    // stands in exactly one table.
    static_assert([] {
        for (int k = 0; k <= static_cast<int>(Key::ClearTape); ++k) {
            const auto key = static_cast<Key>(k);
            const bool ownBranch = isDigit(key) || key == Key::Equals;
            const auto count = (ownBranch ? 1 : 0) +
                               std::ranges::count(operatorKeys, key, &OperatorKey::key) +
                               std::ranges::count(oneOperandKeys, key, &OneOperandKey::key) +
                               std::ranges::count(commands, key, &Command::key);
            if (count != 1)
                return false;
        }
        return true;
    }());

    return entryFor(commands, key);
}

PressOutcome Calculator::press(Key key) {
    if (isDigit(key)) {
        appendToDisplay(std::string(1, static_cast<char>('0' + digitOf(key))));
    } else if (const OperatorKey* op = entryFor(operatorKeys, key)) {
        pressOperator(op->symbol);
    } else if (const OneOperandKey* function = entryFor(oneOperandKeys, key)) {
        writeOperandLines(history, *function, current.display);
        const PressOutcome outcome = applyFunction(function->function);
        writeResultLines(history, *function, current.display);
        return outcome;
    } else if (key == Key::Equals) {
        return evaluate();
    } else if (const Command* command = commandFor(key)) {
        (this->*command->run)();
    }
    return PressOutcome::Done;
}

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

void Calculator::typeSeparator() {
    appendToDisplay(current.decimalMode == DecimalMode::Point ? "." : ",");
}

// π carries two decimals only.
void Calculator::typePi() {
    setDisplay(current.decimalMode == DecimalMode::Point ? "3.14" : "3,14");
}

// Drops the whole last character, continuation bytes and all.
void Calculator::removeLastCharacter() {
    const std::string& display = current.display;
    if (display.empty())
        return;
    std::size_t end = display.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(display[end]) & 0xC0) == 0x80)
        --end;
    setDisplay(display.substr(0, end));
}

void Calculator::clear() {
    history.append(clearLine);
    setDisplay({});
    current.pendingOperator.clear();
    current.firstOperand.clear();
}

void Calculator::storeMemory() {
    current.memory = current.display;
}

void Calculator::recallMemory() {
    setDisplay(current.memory);
}

PastedNumber Calculator::paste(std::string_view text) {
    PastedNumber pasted = readPastedNumber(text, numberLocale);
    if (pasted)
        setDisplay(pasted.text);
    return pasted;
}

void Calculator::eraseMemory() {
    current.memory.clear();
}

void Calculator::clearTape() {
    history.clear();
}

void Calculator::pressOperator(std::string_view symbol) {
    history.append(current.display);
    history.append(symbol);
    current.pendingOperator = symbol;
    current.firstOperand = current.display;
    setDisplay({});
}

// Operators do not chain: only "=" computes, and it leaves the pending
// operator and the first operand in place, so pressing it again repeats the
// operation on the value now shown.
PressOutcome Calculator::evaluate() {
    auto& s = current;
    history.append(s.display);
    const PressOutcome outcome = [&] {
        if (s.display.empty())
            return PressOutcome::EmptyDisplay;
        const auto op = operatorWithSymbol(s.pendingOperator);
        if (!op)
            return PressOutcome::NoOperator;
        const auto first = textToNumber(s.firstOperand, numberLocale);
        const auto second = textToNumber(s.display, numberLocale);
        if (!first || !second)
            return PressOutcome::NotANumber;
        const auto result = finiteResult(compute(*op, *first, *second));
        if (!result)
            return PressOutcome::NotFinite;
        setDisplay(numberToText(*result, numberLocale));
        return PressOutcome::Done;
    }();
    history.append("=");
    history.append(s.display);
    return outcome;
}

// A one-operand key's computation: an empty display is left alone; otherwise
// the display takes the function's value when the text reads as a number and
// the value is finite.
PressOutcome Calculator::applyFunction(double (*function)(double)) {
    if (current.display.empty())
        return PressOutcome::EmptyDisplay;
    const auto value = textToNumber(current.display, numberLocale);
    if (!value)
        return PressOutcome::NotANumber;
    const auto result = finiteResult(function(*value));
    if (!result)
        return PressOutcome::NotFinite;
    setDisplay(numberToText(*result, numberLocale));
    return PressOutcome::Done;
}
