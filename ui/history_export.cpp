// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/history_export.h"

#include "storage/atomic_write.h"
#include "ui/bulgarian_file_model.h"
#include "ui/user_messages.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QScreen>

#include <limits.h>

Q_LOGGING_CATEGORY(exportLog, "numira.export")

namespace {

// True when the last part of a typed name is longer than a file's name can
// be: the system counts bytes, so 128 Cyrillic letters are already too many.
bool nameTooLong(const QString& typed) {
    const QString name = typed.mid(typed.lastIndexOf(u'/') + 1);
    return QFile::encodeName(name).size() > NAME_MAX;
}

// A line below the name box that says why a long name cannot be saved. Qt's dialog offers no
// way to reach its name box but the object name it bears ("fileNameEdit", checked on Qt 6.4.2,
// 6.8.2 and 6.11.2); without it the dialog simply shows no hint.
void addNameTooLongHint(QFileDialog& dialog) {
    auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!layout || !nameBox)
        return;
    auto* hint = new QLabel(fileNameTooLongText(), &dialog);
    hint->setObjectName(QStringLiteral("nameTooLongHint"));
    hint->setWordWrap(true);
    hint->setVisible(false);
    layout->addWidget(hint, layout->rowCount(), 0, 1, layout->columnCount());
    QObject::connect(nameBox, &QLineEdit::textChanged, hint,
                     [hint](const QString& typed) { hint->setVisible(nameTooLong(typed)); });
}

// The widest a file's name may be drawn in the message box: the box itself
// grows to half the screen before it wraps, less its icon and margins.
int widestShownName(const QWidget* parent, const QFontMetrics& metrics) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 640;
    return qMin(screenWidth / 2, 500) - 12 * metrics.averageCharWidth();
}

}  // namespace

QString askSaveFileNameWithDialog(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CommonDialog2"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new BulgarianFileModel(&dialog));
    // Qt's dialog matches the filter in either case.
    dialog.setNameFilter(QStringLiteral("Text files (*.TXT)"));
    dialog.selectFile(QString());
    addNameTooLongHint(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

bool saveHistoryFile(QWidget* parent, const QString& fileName,
                     std::initializer_list<std::string_view> parts) {
    const AtomicWriteResult result = writeFileAtomically(fileName, parts);
    if (result)
        return true;

    const QString shownName = QDir::toNativeSeparators(fileName);
    qCWarning(exportLog, "the history was not saved: cannot write \"%s\": %s",
              qUtf8Printable(shownName), qUtf8Printable(result.reason));

    QMessageBox box(QMessageBox::Warning, QStringLiteral("Нумира"), QString(), QMessageBox::Ok,
                    parent);
    const QFontMetrics metrics = box.fontMetrics();
    const QString elided =
        metrics.elidedText(shownName, Qt::ElideMiddle, widestShownName(parent, metrics));
    box.setText(historyNotSavedText(elided, result));
    box.exec();
    return false;
}
