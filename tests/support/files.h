// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// Files on disk for the tests of code that reads and writes them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The bytes of a file, or "<unreadable>" where there is none to read.
inline QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Writes a file whole; false where it could not.
[[nodiscard]] inline bool putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
