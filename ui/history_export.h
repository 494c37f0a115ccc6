// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

class QWidget;

// Asks the user for the name of the file to export the tape to; an empty name
// means the user cancelled. Tests answer in place of the real dialog.
using SaveFileNameAsker = std::function<QString(QWidget* parent)>;

// The real dialog, CommonDialog2: Qt's own save dialog, opened each time with
// an empty name, the filter "Text files (*.TXT)" (which lists .txt files of
// either case), no default suffix and no question before replacing a file.
QString askSaveFileNameWithDialog(QWidget* parent);

// Writes the exported tape, given in parts, atomically: the old file stays
// whole unless the whole new one was written. Gives nothing on success,
// otherwise a Bulgarian sentence for the user that says why.
std::optional<QString> writeHistoryFile(const QString& fileName,
                                        std::initializer_list<std::string_view> parts);
