// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <string_view>

class QWidget;

// Asks the user for the name of the file to export the tape to; an empty name
// means the user cancelled. Tests answer in place of the real dialog.
using SaveFileNameAsker = std::function<QString(QWidget* parent)>;

// The real dialog, CommonDialog2: Qt's own save dialog, opened each time with
// an empty name, the filter "Text files (*.TXT)" (which lists .txt files of
// either case), no default suffix and no question before replacing a file.
// Its dates and sizes follow Bulgarian conventions whatever the system's
// locale, and while the typed name is too long for a file it says so below the
// name box (Qt itself only greys out the save button).
QString askSaveFileNameWithDialog(QWidget* parent);

// Writes the exported tape, given in parts, atomically: the old file stays
// whole unless the whole new one was written. A failure is logged (category
// numira.export) with the file and the system's reason, and the user is told
// why in a message box over parent, the name shortened in the middle where it
// would make the box wider than half the screen. Returns whether the file was
// written.
bool saveHistoryFile(QWidget* parent, const QString& fileName,
                     std::initializer_list<std::string_view> parts);
