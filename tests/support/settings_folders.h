// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The folders a settings file lives in, made fresh for one test.
#pragma once

#include "storage/settings_file.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>

// A program folder and a per-user folder in a fresh temporary folder. The
// per-user folder does not exist until a write needs it.
struct Folders {
    QTemporaryDir root;
    QString program = root.filePath(QStringLiteral("program"));
    QString user = root.filePath(QStringLiteral("home/config/numira"));

    Folders() { QDir(root.path()).mkdir(QStringLiteral("program")); }
    SettingsFile file() const { return SettingsFile(program, user); }
    QString programFile() const { return QDir(program).filePath(QStringLiteral("NMR.dat")); }
    QString userFile() const { return QDir(user).filePath(QStringLiteral("NMR.dat")); }

    // A folder path that no one can write, root included: its parent is a
    // regular file.
    QString underAFile(const QString& name) const {
        const QString blocker = root.filePath(name + QStringLiteral("-blocker"));
        if (!putFile(blocker, "not a folder"))
            qFatal("cannot write %s", qPrintable(blocker));
        return blocker + QStringLiteral("/") + name;
    }
};
