// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QIdentityProxyModel>

// The save dialog's view of Qt's file system model, with the sizes, dates and
// file types written the Bulgarian way ("1,50 KiB", "13.12.26 г. 19:18 ч.",
// "Файл TXT"). Qt's model writes them in the system's locale, which the
// program's Bulgarian interface does not follow; everything else, sorting
// included, is Qt's model's own.
class BulgarianFileModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
