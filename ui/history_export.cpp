// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/history_export.h"

#include "settings/atomic_write.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString askSaveFileNameWithDialog(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setObjectName("CommonDialog2");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(u"Text files (*.TXT)"_s);  // Qt's dialog matches it in either case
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
        return u"Името е на папка, а не на файл."_s;
    if (result.error == AtomicWriteError::NotRegularFile)
        return u"Името е на устройство или канал, а не на обикновен файл; то е оставено както е."_s;
    if (!folder.exists())
        return u"Папката не съществува."_s;
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return u"Нямате право да записвате на това място."_s;
    switch (result.error) {
        case AtomicWriteError::Write:
            return u"Записът не можа да завърши: дискът може да е пълен или файлът да е по-голям от "_s
                   "позволеното.";
        case AtomicWriteError::Sync:
            return u"Дискът не потвърди записа."_s;
        default:
            return u"Файлът не може да бъде създаден."_s;
    }
}

}  // namespace

std::optional<QString> writeHistoryFile(const QString& fileName,
                                        std::initializer_list<std::string_view> parts) {
    const AtomicWriteResult result = writeFileAtomically(fileName, parts);
    if (result)
        return std::nullopt;
    return QString(u"Историята не е записана във файла „%1“.\n%2"_s)
        .arg(QDir::toNativeSeparators(fileName), reasonFor(fileName, result));
}
