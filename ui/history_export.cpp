// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/history_export.h"

#include "settings/atomic_write.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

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
QString reasonFor(const QString& fileName, const AtomicWriteResult& result) {
    const QFileInfo target(fileName);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir())
        return "Името е на папка, а не на файл.";
    if (result.error == AtomicWriteError::NotRegularFile)
        return "Името е на устройство или канал, а не на обикновен файл; то е оставено както е.";
    if (!folder.exists())
        return "Папката не съществува.";
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return "Нямате право да записвате на това място.";
    switch (result.error) {
        case AtomicWriteError::Write:
            return "Записът не можа да завърши: дискът може да е пълен или файлът да е по-голям от "
                   "позволеното.";
        case AtomicWriteError::Sync:
            return "Дискът не потвърди записа.";
        default:
            return "Файлът не може да бъде създаден.";
    }
}

}  // namespace

std::optional<QString> writeHistoryFile(const QString& fileName,
                                        std::initializer_list<std::string_view> parts) {
    const AtomicWriteResult result = writeFileAtomically(fileName, parts);
    if (result)
        return std::nullopt;
    return QString("Историята не е записана във файла „%1“.\n%2")
        .arg(QDir::toNativeSeparators(fileName), reasonFor(fileName, result));
}
