// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// Pipes and devices where a writer expects a file, for the tests that check
// such a thing is left as it is.
#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

enum class SpecialFile {
    Made,
    NeedsRoot,  // a device node; the test skips itself without root
    Failed,
};

// Makes a "fifo", or a "device" with the null device's numbers, at path.
inline SpecialFile makeSpecialFile(const QString& kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (kind == QStringLiteral("fifo"))
        return ::mkfifo(name.constData(), 0600) == 0 ? SpecialFile::Made : SpecialFile::Failed;
    if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return SpecialFile::Made;
    return ::geteuid() == 0 ? SpecialFile::Failed : SpecialFile::NeedsRoot;
}

// What stands at path, the link itself where it is one: "fifo", "device",
// "symlink", "file" or "" for nothing.
inline QString specialFileKindOf(const QString& path) {
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    switch (status.st_mode & S_IFMT) {
        case S_IFIFO:
            return QStringLiteral("fifo");
        case S_IFCHR:
            return QStringLiteral("device");
        case S_IFLNK:
            return QStringLiteral("symlink");
        default:
            return QStringLiteral("file");
    }
}
