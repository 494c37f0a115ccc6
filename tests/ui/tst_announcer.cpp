// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/calculator.h"
#include "support/warnings.h"
#include "support/widget_test_fixture.h"
#include "ui/announcer.h"
#include "ui/main_window.h"
#include "ui/user_messages.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One step of the user's: text typed on the display, which has the focus,
// Enter there, or a click of the key of that design name.
struct Step {
    enum class Kind { Type, Enter, Click } kind;
    QString text;
};
Step typed(const QString& text) {
    return {Step::Kind::Type, text};
}
Step enter() {
    return {Step::Kind::Enter, {}};
}
Step click(const QString& objectName) {
    return {Step::Kind::Click, objectName};
}

// Every text the announcer hands over while it lives.
QStringList textsOf(const QSignalSpy& spy) {
    QStringList texts;
    for (const QList<QVariant>& arguments : spy)
        texts << arguments.at(0).toString();
    return texts;
}

}  // namespace

Q_DECLARE_METATYPE(Step)

// What the announcer chooses to say after each key, alone and in the real
// window. (That it reaches a screen reader over AT-SPI, once, on Qt 6.8's
// announcement and on the older notification, is checked in tests/e2e.)
class TestAnnouncer : public QObject {
    Q_OBJECT

    UiTestFixture fixture;

    template <typename T = QWidget>
    static T* find(const QWidget& window, const QString& name) {
        auto* widget = window.findChild<T*>(name);
        if (!widget)
            qFatal("no control named %s", qPrintable(name));
        return widget;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(fixture.setUp()); }
    void cleanupTestCase() { fixture.tearDown(); }
    void init() { failOnAnyWarningButSizeHints(); }

    // Keys run in turn on a fresh calculator; the last one's announcement.
    // A key whose change the user typed, or reads from its own caption, says
    // nothing: a screen reader has spoken it already. A key that computes and
    // writes no result says so, never the display it left as it was.
    void saysWhatTheLastKeyChanged_data() {
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QStringList>("said");
        using enum Key;
        QTest::newRow("=") << QList{Digit2, Add, Digit3, Equals} << QStringList{u"5"_s};
        QTest::newRow("x^2") << QList{Digit4, Square} << QStringList{u"16"_s};
        QTest::newRow("square root") << QList{Digit9, SquareRoot} << QStringList{u"3"_s};
        QTest::newRow("sign") << QList{Digit7, ChangeSign} << QStringList{u"-7"_s};
        QTest::newRow("M+") << QList{Digit1, Digit2, MemoryStore} << QStringList{u"Памет: 12"_s};
        QTest::newRow("MR") << QList{Digit8, MemoryStore, Clear, MemoryRecall}
                            << QStringList{u"8"_s};
        QTest::newRow("M-") << QList{Digit8, MemoryStore, MemoryErase}
                            << QStringList{u"Памет: Празна"_s};
        QTest::newRow("division by zero")
            << QList{Digit1, Divide, Digit0, Equals} << QStringList{u"Няма резултат"_s};
        QTest::newRow("square root of -4")
            << QList{Digit4, ChangeSign, SquareRoot} << QStringList{u"Няма резултат"_s};
        QTest::newRow("1/x of 0") << QList{Digit0, Reciprocal} << QStringList{u"Няма резултат"_s};
        QTest::newRow("= with nothing pending")
            << QList{Digit5, Equals} << QStringList{u"Няма резултат"_s};
        QTest::newRow("x^3 of an empty display") << QList{Cube} << QStringList{u"Няма резултат"_s};
        QTest::newRow("digit") << QList{Digit2} << QStringList();
        QTest::newRow("operator") << QList{Digit2, Add} << QStringList();
        QTest::newRow("separator") << QList{Digit2, Separator} << QStringList();
        QTest::newRow("back") << QList{Digit2, Digit3, Back} << QStringList();
        QTest::newRow("clear") << QList{Digit2, Clear} << QStringList();
        QTest::newRow("clear tape") << QList{Digit2, ClearTape} << QStringList();
    }
    void saysWhatTheLastKeyChanged() {
        QFETCH(const QList<Key>, keys);
        QFETCH(const QStringList, said);
        QWidget window;
        Calculator calculator;
        for (const Key key : keys.first(keys.size() - 1))
            calculator.press(key);
        Announcer announcer(&window);
        const QSignalSpy spy(&announcer, &Announcer::said);
        const PressOutcome outcome = calculator.press(keys.last());
        announcer.sayAfterPress(keys.last(), outcome, calculator.state(), false);
        QCOMPARE(textsOf(spy), said);
    }

    // The user's steps in the real window, and what the announcer says of them:
    // each change once, a failure as no result. Orca 43 speaks the focused
    // display's new text itself, so under Qt 6.4 a result that replaces it is
    // not announced again; a result equal to what the display shows, or one
    // that only takes characters off its end (heard as deleted), is. Qt 6.8
    // has Orca 48, which needs every result announced.
    void heardFromTheWindow_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QStringList>("heard");        // Qt 6.8 and later
        QTest::addColumn<QStringList>("heardOnQt64");  // before Qt 6.8
        const QString none = noResultText();
        QTest::newRow("1/0 Enter on the display")
            << QList{typed(u"1/0"_s), enter()} << QStringList{none} << QStringList{none};
        QTest::newRow("1/0 by the mouse")
            << QList{click(u"c1"_s), click(u"Command2"_s), click(u"c0"_s), click(u"cr"_s)}
            << QStringList{none} << QStringList{none};
        QTest::newRow("square root of -4 by the mouse")
            << QList{click(u"c4"_s), click(u"Command16"_s), click(u"cmdSQRT"_s)}
            << QStringList{u"-4"_s, none} << QStringList{u"-4"_s, none};
        QTest::newRow("1/x of 0 by the mouse") << QList{click(u"c0"_s), click(u"Command15"_s)}
                                               << QStringList{none} << QStringList{none};
        QTest::newRow("4/2 Enter on a display that shows 2")
            << QList{typed(u"4/2"_s), enter()} << QStringList{u"2"_s} << QStringList{u"2"_s};
        QTest::newRow("4/2 Enter, then Enter again")
            << QList{typed(u"4/2"_s), enter(), enter()} << QStringList{u"2"_s, u"2"_s}
            << QStringList{u"2"_s, u"2"_s};
        QTest::newRow("result in place of the display's text")
            << QList{typed(u"2+3"_s), enter()} << QStringList{u"5"_s} << QStringList{};
        QTest::newRow("result taken off the display's end")
            << QList{typed(u"1*1,0"_s), enter()} << QStringList{u"1"_s} << QStringList{u"1"_s};
        QTest::newRow("= by the mouse")
            << QList{click(u"c2"_s), click(u"Command4"_s), click(u"c3"_s), click(u"cr"_s)}
            << QStringList{u"5"_s} << QStringList{u"5"_s};
    }
    void heardFromTheWindow() {
        QFETCH(const QList<Step>, steps);
        QFETCH(const QStringList, heard);
        QFETCH(const QStringList, heardOnQt64);
        MainWindow window(fixture.settings());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* display = find<QLineEdit>(window, u"txt1"_s);
        display->setFocus();
        QVERIFY(display->hasFocus());

        const QSignalSpy spy(window.findChild<Announcer*>(), &Announcer::said);
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::Kind::Type:
                    QTest::keyClicks(display, step.text);
                    break;
                case Step::Kind::Enter:
                    QTest::keyClick(display, Qt::Key_Return);
                    break;
                case Step::Kind::Click:
                    QTest::mouseClick(find<QPushButton>(window, step.text), Qt::LeftButton);
                    break;
            }
        }
        QCOMPARE(textsOf(spy), QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) ? heard : heardOnQt64);
    }

    // A screen reader's "read the status bar" reads the bar's own children:
    // the panels are those, each named by the text it shows.
    void statusBarReadsItsPanels() {
        MainWindow window(fixture.settings());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.statusBar());
        QVERIFY(bar);
        QCOMPARE(bar->role(), QAccessible::StatusBar);
        QCOMPARE(bar->text(QAccessible::Name), u"Лента на състоянието"_s);
        const auto panelNames = [bar] {
            QStringList names;
            for (int i = 0; i < bar->childCount(); ++i) {
                QAccessibleInterface* panel = bar->child(i);
                if (panel->parent()->object() != bar->object())
                    return QStringList{u"a panel that names another parent"_s};
                names << panel->text(QAccessible::Name);
            }
            return names;
        };
        QCOMPARE(panelNames(),
                 (QStringList{u"Памет: Празна"_s, u"десетична запетая "_s, QString()}));

        // The longest memory the display can hold: its panel grows to show it.
        const QString longest(Calculator::displayLimit, u'9');
        QTest::keyClicks(find<QLineEdit>(window, u"txt1"_s), longest);
        QTest::mouseClick(find<QPushButton>(window, u"Command9"_s), Qt::LeftButton);  // M+
        QCOMPARE(panelNames().value(0), u"Памет: "_s + longest);
        auto* memoryPanel = find<QLabel>(*window.statusBar(), u"memoryPanel"_s);
        QTRY_VERIFY(memoryPanel->fontMetrics().horizontalAdvance(memoryPanel->text()) <=
                    memoryPanel->contentsRect().width());
    }

    void copyConfirmation() {
        QCOMPARE(copiedText(u"3,14"_s), u"Копирано: 3,14"_s);
        QCOMPARE(copiedText(QString()), u"Копирано: празно"_s);
    }
};

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
