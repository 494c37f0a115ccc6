// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// Keys as the keyboard types them, shared by the typing benchmark and its gates
// so that a gate counts the very keys whose times the benchmark shows.
#include <QChar>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace bench {

struct TypedKey {
    Qt::Key key;
    char text;
};

// A quick calculation: "12+3" and Enter.
inline constexpr TypedKey calculation[] = {{Qt::Key_1, '1'},
                                           {Qt::Key_2, '2'},
                                           {Qt::Key_Plus, '+'},
                                           {Qt::Key_3, '3'},
                                           {Qt::Key_Return, '\r'}};

// Presses and releases the key on the widget that has the focus.
inline void typeKey(QWidget* focus, const TypedKey& typed) {
    const QString text(QChar::fromLatin1(typed.text));
    QKeyEvent press(QEvent::KeyPress, typed.key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, typed.key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(focus, &release);
}

}  // namespace bench
