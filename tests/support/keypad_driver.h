// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// Tests name the keys they press by Key; the design table (ui/form_design.h)
// says which button of the window is each key's.
#pragma once

#include "core/key.h"
#include "ui/form_design.h"

#include <QPushButton>
#include <QString>
#include <QTest>

#include <algorithm>
#include <initializer_list>

// The key's own name, for the messages of a failing test.
constexpr const char* keyName(Key key) {
    switch (key) {
        case Key::Digit0:
            return "Digit0";
        case Key::Digit1:
            return "Digit1";
        case Key::Digit2:
            return "Digit2";
        case Key::Digit3:
            return "Digit3";
        case Key::Digit4:
            return "Digit4";
        case Key::Digit5:
            return "Digit5";
        case Key::Digit6:
            return "Digit6";
        case Key::Digit7:
            return "Digit7";
        case Key::Digit8:
            return "Digit8";
        case Key::Digit9:
            return "Digit9";
        case Key::Separator:
            return "Separator";
        case Key::Back:
            return "Back";
        case Key::Clear:
            return "Clear";
        case Key::Pi:
            return "Pi";
        case Key::Multiply:
            return "Multiply";
        case Key::Divide:
            return "Divide";
        case Key::Add:
            return "Add";
        case Key::Subtract:
            return "Subtract";
        case Key::Percent:
            return "Percent";
        case Key::Power:
            return "Power";
        case Key::Equals:
            return "Equals";
        case Key::Square:
            return "Square";
        case Key::Cube:
            return "Cube";
        case Key::Reciprocal:
            return "Reciprocal";
        case Key::SquareRoot:
            return "SquareRoot";
        case Key::ChangeSign:
            return "ChangeSign";
        case Key::MemoryStore:
            return "MemoryStore";
        case Key::MemoryRecall:
            return "MemoryRecall";
        case Key::MemoryErase:
            return "MemoryErase";
        case Key::ClearTape:
            return "ClearTape";
    }
    return "an unnamed key";
}

// The design name of the key's button, or nullptr where the table has no row
// for the key.
constexpr const char* designNameOf(Key key) {
    const auto* row = std::ranges::find(keypad, key, &DesignedKey::key);
    return row == keypad.end() ? nullptr : row->control.objectName;
}

// The key's design name, for a table whose rows name controls of every kind.
inline QString designName(Key key) {
    return QString::fromLatin1(designNameOf(key));
}

// The key's button in the window. A key the window lacks ends the test run
// with the key's name, where a null button would only crash further on.
inline QPushButton* keyButton(const QWidget& window, Key key) {
    const char* name = designNameOf(key);
    auto* button = name ? window.findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    if (!button)
        qFatal("the window has no button for the key %s (design name %s)", keyName(key),
               name ? name : "none");
    return button;
}

// Clicks the keys in turn, as a user would.
inline void click(const QWidget& window, std::initializer_list<Key> keys) {
    for (const Key key : keys)
        QTest::mouseClick(keyButton(window, key), Qt::LeftButton);
}
