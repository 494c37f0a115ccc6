// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// Qt's own dialogs speak Bulgarian once the program has installed Qt's translations.
#include "support/widget_test_fixture.h"
#include "ui/colour_dialog.h"
#include "ui/history_export.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

enum class Dialog { Save, Colour };

// Every text of the dialog that a user can read: its title, the labels,
// buttons, group boxes, box entries, tool tips and placeholders of its
// visible controls, the headers and cells of its visible lists, and the texts
// of its actions (its context menus).
QStringList readableTexts(const QWidget& dialog) {
    QStringList texts{dialog.windowTitle()};
    auto addItems = [&texts](const QAbstractItemView& view) {
        const QAbstractItemModel* model = view.model();
        if (!model)
            return;
        for (int column = 0; column < model->columnCount(view.rootIndex()); ++column)
            texts << model->headerData(column, Qt::Horizontal).toString();
        if (qobject_cast<const QHeaderView*>(&view))
            return;
        for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
            for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
                const QModelIndex index = model->index(row, column, view.rootIndex());
                texts << index.data(Qt::DisplayRole).toString()
                      << index.data(Qt::ToolTipRole).toString();
            }
        }
    };
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&dialog))
            continue;
        texts << widget->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            texts << group->title();
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            texts << edit->placeholderText();
        if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        }
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            addItems(*view);
    }
    for (const QAction* action : dialog.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));

// The Latin words of file names and paths that the dialogs may show.
QStringList wordsOf(const QString& path) {
    QStringList words;
    for (auto match = latinWord.globalMatch(path); match.hasNext();)
        words << match.next().captured();
    return words;
}

// The texts that hold a Latin word other than those allowed, once the phrases
// allowed are taken out.
QStringList withLatinWords(const QStringList& texts, const QStringList& phrases,
                           const QStringList& words) {
    QStringList english;
    for (const QString& text : texts) {
        QString rest = text;
        for (const QString& phrase : phrases)
            rest.replace(phrase, QStringLiteral(" "));
        const QStringList found = wordsOf(rest);
        if (std::ranges::any_of(found,
                                [&words](const QString& word) { return !words.contains(word); }))
            english << text;
    }
    return english;
}

}  // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT

    UiTestFixture fixture;
    QTemporaryDir folder;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(fixture.setUp(UiTestFixture::QtTranslations::Install));
        QVERIFY(folder.isValid());
    }
    void cleanupTestCase() { fixture.tearDown(); }

    void standardButtonsSpeakBulgarian_data() {
        QTest::addColumn<QMessageBox::StandardButton>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancel") << QMessageBox::Cancel << QStringLiteral("Отказ");
        QTest::newRow("yes") << QMessageBox::Yes << QStringLiteral("&Да");
    }
    void standardButtonsSpeakBulgarian() {
        QFETCH(QMessageBox::StandardButton, button);
        QFETCH(QString, text);
        QMessageBox box;
        box.setStandardButtons(button);
        QCOMPARE(box.button(button)->text(), text);
    }

    // The save and colour dialogs as the program opens them, with a folder
    // and a file to list: no text a user can read there is English. The words
    // allowed are names (the files', the folders' on the way, the filter's)
    // and the units and formats that read the same in Bulgarian.
    void dialogsShowNoEnglish_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::newRow("save_history") << Dialog::Save;
        QTest::newRow("colour") << Dialog::Colour;
    }
    void dialogsShowNoEnglish() {
        QFETCH(Dialog, dialog);
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("папка")));
        QFile file(folder.filePath(QStringLiteral("history.TXT")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\r\n1\r\n");
        file.close();
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });

        QStringList texts;
        QTimer::singleShot(0, this, [&texts] {
            QWidget* shown = QApplication::activeModalWidget();
            const auto close = qScopeGuard([shown] {
                if (auto* open = qobject_cast<QDialog*>(shown))
                    open->reject();
            });
            QVERIFY(shown);
            if (auto* files = qobject_cast<QFileDialog*>(shown)) {
                // The listing comes from a thread of Qt's; the folder and the file.
                auto* view = files->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
                QVERIFY(view);
                QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
            }
            texts = readableTexts(*shown);
        });
        if (dialog == Dialog::Save)
            askSaveFileNameWithDialog(nullptr);
        else
            askColourWithDialog(nullptr, QColor(Qt::red));
        QVERIFY(!texts.isEmpty());

        const QStringList english =
            withLatinWords(texts, {QStringLiteral("Text files (*.TXT)")},
                           QStringList{QStringLiteral("HTML"), QStringLiteral("KiB")} +
                               wordsOf(file.fileName()) + wordsOf(QDir::homePath()));
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
