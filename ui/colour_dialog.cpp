// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/colour_dialog.h"

#include <QColorDialog>

std::optional<QColor> askColourWithDialog(QWidget* parent, const QColor& current) {
    QColorDialog dialog(current, parent);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    // Uses Qt's own widget dialog rather than the platform's.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling or closing the dialog gives nullopt; a colour is returned only on accept.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}
