// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// Every key of the calculator. The window's keypad table maps each to its
// button; the key map maps typed characters to some of them.
enum class Key {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Separator,
    Back,
    Clear,
    Pi,
    Multiply,
    Divide,
    Add,
    Subtract,
    Percent,
    Power,
    Equals,
    Square,
    Cube,
    Reciprocal,
    SquareRoot,
    ChangeSign,
    MemoryStore,
    MemoryRecall,
    MemoryErase,
    ClearTape,
};

constexpr Key digitKey(int digit) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
}

constexpr bool isDigit(Key key) {
    return key >= Key::Digit0 && key <= Key::Digit9;
}

// The digit a digit key types; only for keys where isDigit() holds.
constexpr int digitOf(Key key) {
    return static_cast<int>(key) - static_cast<int>(Key::Digit0);
}
