// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// Qt's own dialogs speak Bulgarian once the program has installed Qt's translations.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "app/qt_translations.h"

class TestQtTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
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

    void initTestCase() { QVERIFY(installQtTranslations(*QCoreApplication::instance())); }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
