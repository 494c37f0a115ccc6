// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "core/key.h"
#include "core/number_locale.h"
#include "core/pasted_number.h"
#include "history/history_tape.h"

#include <string>

enum class DecimalMode {
    Comma,  // the separator key and π type ","
    Point,  // the separator key and π type "."
};

// Every value the calculator holds is text; numbers exist only inside one
// operation, between reading its operands and writing its result.
struct CalculatorState {
    std::string display;          // txt1: the number being typed, or the last result
    std::string pendingOperator;  // Temp: "+", "-", "*", "/", "%", "^" or ""
    std::string firstOperand;     // Text1: the display when the operator was pressed
    std::string memory;           // Text22: the memory register, "" when empty
    DecimalMode decimalMode = DecimalMode::Comma;

    // The display rule: each time the display's text really changes, the
    // separator key and M+ are enabled while it holds text. Until the first
    // change the separator key stays enabled on the empty display.
    bool separatorEnabled = true;
    bool memoryStoreEnabled = false;
};

// What a key press came to. A key that computes (=, x^2, x^3, 1/x, the square
// root, the sign key) either writes its result to the display or leaves the
// display as it was, for one of the reasons below; every other key is Done.
enum class PressOutcome {
    Done,          // the key did its work; a computing key wrote its result
    EmptyDisplay,  // a computing key found nothing on the display to compute with
    NotANumber,    // an operand's text does not read as a number by the locale's rules
    NoOperator,    // "=" with no operator pending
    NotFinite,     // the value is infinite or not a number: a division by zero, a pole,
                   // a domain error (the square root of -4) or an overflow
};

// The calculator: its state, its tape and the number conventions its
// operations read and write numbers by. Operations never fail loudly: a
// conversion that fails, a division by zero, a result that is not finite or a
// domain error skips the assignment it belongs to, and the operation goes on
// writing its tape lines.
class Calculator {
public:
    static constexpr std::size_t displayLimit = 25;  // characters

    // The decimal mode starts as the one whose character is the locale's
    // decimal separator: comma mode under Bulgarian conventions, point mode
    // where numbers are written with "." (English, C), so that "1,5" is never
    // read as 15 there. Any other separator starts in comma mode.
    explicit Calculator(NumberLocale locale = {}) : numberLocale(std::move(locale)) {
        current.decimalMode = numberLocale.decimal == "." ? DecimalMode::Point : DecimalMode::Comma;
    }

    // The key's operation; a computing key that writes no result says why.
    PressOutcome press(Key key);
    void setDecimalMode(DecimalMode mode) { current.decimalMode = mode; }
    // Puts the number a pasted text holds on the display, as MR puts the
    // memory there: the display rule runs, the tape and a pending operator
    // are left alone. A text that is not one number changes nothing; the
    // result says why.
    PastedNumber paste(std::string_view text);

    const CalculatorState& state() const { return current; }
    const HistoryTape& tape() const { return history; }
    HistoryTape& tape() { return history; }

private:
    struct Command;
    static const Command* commandFor(Key key);

    // The one writer of the display: cuts the text to the display's limit and
    // runs the display rule when the text changes.
    void setDisplay(std::string text);
    void appendToDisplay(std::string_view text);
    void typeSeparator();
    void typePi();
    void removeLastCharacter();
    void clear();
    void storeMemory();
    void recallMemory();
    void eraseMemory();
    void clearTape();
    void pressOperator(std::string_view symbol);
    PressOutcome evaluate();
    PressOutcome applyFunction(double (*function)(double));

    CalculatorState current;
    HistoryTape history;
    NumberLocale numberLocale;
};
