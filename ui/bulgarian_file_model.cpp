// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/bulgarian_file_model.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

namespace {

// The file system model's columns.
enum Column { Name = 0, Size = 1, Type = 2, Modified = 3 };

}  // namespace

QVariant BulgarianFileModel::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || role != Qt::DisplayRole || !index.isValid())
        return QIdentityProxyModel::data(index, role);

    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
        case Size:
            // Folders show no size.
            if (files->isDir(source))
                return QString();
            return bulgarian.formattedDataSize(files->size(source));
        case Type: {
            // Qt names a file's type by its MIME comment in the language of the
            // default locale, which follows the system's (checked on Qt 6.4.2:
            // "plain text document" under the C locale); a file's suffix reads
            // the same in any language.
            const QFileInfo info = files->fileInfo(source);
            if (!info.isFile())
                return QIdentityProxyModel::data(index, role);
            const QString suffix = info.suffix().toUpper();
            return suffix.isEmpty()
                       ? QCoreApplication::translate("QAbstractFileIconProvider", "File")
                       : QCoreApplication::translate("QAbstractFileIconProvider", "%1 File")
                             .arg(suffix);
        }
        case Modified:
            return bulgarian.toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
    }
}
