// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The core's UTF-8 texts as Qt strings, for QCOMPARE.
#pragma once

#include "history/history_tape.h"

#include <QString>
#include <QStringList>

#include <string_view>

inline QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Every line of the tape, oldest first.
inline QStringList tapeLines(const HistoryTape& tape) {
    QStringList lines;
    for (std::size_t i = 0; i < tape.count(); ++i)
        lines << text(tape.line(i));
    return lines;
}
