// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "settings/colour_settings.h"

#include <QString>

// Where a write of the settings ended up. Every value but Failed means the
// whole new file is in place.
enum class SettingsWriteOutcome {
    BesideProgram,  // NMR.dat in the program's folder
    ForUser,        // NMR.dat in the per-user configuration folder
    Failed,         // neither could be written; any old file is left whole
};

struct SettingsWriteResult {
    SettingsWriteOutcome outcome = SettingsWriteOutcome::Failed;
    QString path;   // the file written, or the last one tried when Failed
    QString error;  // the system's reason when Failed (English, for logs, not for the user)

    explicit operator bool() const { return outcome != SettingsWriteOutcome::Failed; }
};

// NMR.dat on disk. It lives beside the program; an installed program's folder
// is not writable, so then the file goes to the per-user configuration folder,
// and once a per-user file exists it is the one read and written.
//
// Nothing here runs on its own: the window calls read() once when it opens and
// write() after each colour command; nothing is written at opening or closing.
// Each call opens, reads or writes, and closes the file. A write that fails, or
// that goes to the per-user file because the program's folder refused it, is
// logged (category numira.settings) with the file and the system's reason.
class SettingsFile {
public:
    // The two folders; tests pass temporary ones.
    SettingsFile(QString programFolder, QString userFolder);

    // The program's folder (QCoreApplication::applicationDirPath()) and
    // QStandardPaths::AppConfigLocation, which follows the application and
    // organisation names set on the QCoreApplication. Needs a QCoreApplication.
    static SettingsFile forThisProgram();

    QString programFilePath() const;
    QString userFilePath() const;

    // The per-user file when it exists, else the one beside the program. A
    // missing, unreadable, empty or short file gives missing fields (the
    // designed colours stay); only the bytes up to the fourth field, and at
    // most maxSettingsReadBytes, are looked at (a file of that size is read
    // whole; one piece more tells the reader whether the file goes on).
    ColourSettings read() const;

    // Replaces the whole file atomically (writeFileAtomically): a failure at
    // any point leaves the old file as it was. Writes the per-user file when it
    // already exists; otherwise the one beside the program, and when that
    // cannot be written (its folder is read-only, or NMR.dat there is no
    // regular file), the per-user file (creating its folder).
    SettingsWriteResult write(const ColourSettings& settings) const;

private:
    QString programFolderPath;
    QString userFolderPath;
};
