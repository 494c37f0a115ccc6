// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/calculator.h"
#include "ui/announcer.h"

#include <QWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

// What the announcer chooses to say after each key. (That it reaches the bus,
// once, is checked over AT-SPI in tests/e2e; offscreen no bridge listens.)
class TestAnnouncer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Keys run in turn on a fresh calculator; the last one's announcement.
    // A key whose change the user typed, or reads from its own caption, says
    // nothing: a screen reader has spoken it already.
    void saysWhatTheLastKeyChanged_data() {
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("said");
        using enum Key;
        QTest::newRow("=") << QList{Digit2, Add, Digit3, Equals} << u"5"_s;
        QTest::newRow("x^2") << QList{Digit4, Square} << u"16"_s;
        QTest::newRow("square root") << QList{Digit9, SquareRoot} << u"3"_s;
        QTest::newRow("sign") << QList{Digit7, ChangeSign} << u"-7"_s;
        QTest::newRow("M+") << QList{Digit1, Digit2, MemoryStore} << u"Памет: 12"_s;
        QTest::newRow("MR") << QList{Digit8, MemoryStore, Clear, MemoryRecall} << u"8"_s;
        QTest::newRow("M-") << QList{Digit8, MemoryStore, MemoryErase} << u"Памет: Празна"_s;
        QTest::newRow("digit") << QList{Digit2} << QString();
        QTest::newRow("operator") << QList{Digit2, Add} << QString();
        QTest::newRow("separator") << QList{Digit2, Separator} << QString();
        QTest::newRow("back") << QList{Digit2, Digit3, Back} << QString();
        QTest::newRow("clear") << QList{Digit2, Clear} << QString();
        QTest::newRow("clear tape") << QList{Digit2, ClearTape} << QString();
    }
    void saysWhatTheLastKeyChanged() {
        QFETCH(const QList<Key>, keys);
        QFETCH(const QString, said);
        QWidget window;
        Calculator calculator;
        for (const Key key : keys.first(keys.size() - 1))
            calculator.press(key);
        Announcer announcer(&window);
        calculator.press(keys.last());
        announcer.sayAfterPress(keys.last(), calculator.state(), false);
        QCOMPARE(announcer.lastSaid(), said);
    }

    // With the focus on the display, Orca 43 speaks a result written there
    // itself, so under Qt 6.4 it is not announced again; Qt 6.8 has Orca 48,
    // which does not, and announces it.
    void resultOnTheFocusedDisplay() {
        QWidget window;
        Calculator calculator;
        for (const Key key : {Key::Digit2, Key::Add, Key::Digit3, Key::Equals})
            calculator.press(key);
        Announcer announcer(&window);
        announcer.sayAfterPress(Key::Equals, calculator.state(), true);
        QCOMPARE(announcer.lastSaid(),
                 QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) ? u"5"_s : QString());
    }

    void copyConfirmation() {
        QCOMPARE(copiedText(u"3,14"_s), u"Копирано: 3,14"_s);
        QCOMPARE(copiedText(QString()), u"Копирано: празно"_s);
    }
};

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
