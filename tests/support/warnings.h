// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// Warnings as failures. Call one of these from a test class's init(): a
// warning the test causes then fails it.
#pragma once

#include <QRegularExpression>
#include <QTest>

inline void failOnAnyWarning() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// The same for tests that show windows and dialogs, but for the offscreen
// platform's note that it cannot resize a dialog to its size hints (given by
// Qt 6.4.2, 6.8.2 and 6.11.2 for every dialog shown).
inline void failOnAnyWarningButSizeHints() {
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints)")));
}
