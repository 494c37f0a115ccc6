// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/history_export.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

QString askSaveFileNameWithDialog(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setObjectName("CommonDialog2");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter("Text files (*.TXT)");  // Qt's dialog matches it in either case
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

namespace {

// Why a file could not be written, in words the user can act on.
QString reasonFor(const QString& fileName, const QSaveFile& file) {
    const QFileInfo target(fileName);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir())
        return "Името е на папка, а не на файл.";
    if (!folder.exists())
        return "Папката не съществува.";
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return "Нямате право да записвате на това място.";
    switch (file.error()) {
        case QFileDevice::WriteError:
        case QFileDevice::ResourceError:
            return "Записът не можа да завърши; дискът може да е пълен.";
        default:
            return "Файлът не може да бъде създаден.";
    }
}

}  // namespace

std::optional<QString> writeHistoryFile(const QString& fileName,
                                        std::initializer_list<std::string_view> parts) {
    QSaveFile file(fileName);
    // Unbuffered, so that a write cut short (a full disk) shows in its count
    // instead of passing unnoticed until after commit() has said yes.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (const std::string_view part : parts) {
        const auto size = static_cast<qint64>(part.size());
        written = written && file.write(part.data(), size) == size;
    }
    written = written && file.commit();
    if (written)
        return std::nullopt;
    return QString("Историята не е записана във файла „%1“.\n%2")
        .arg(QDir::toNativeSeparators(fileName), reasonFor(fileName, file));
}
