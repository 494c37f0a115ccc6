// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "support/keypad_driver.h"
#include "support/warnings.h"
#include "support/widget_test_fixture.h"
#include "ui/announcer.h"
#include "ui/form_design.h"
#include "ui/main_window.h"
#include "ui/user_messages.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// Drives the real main window offscreen, under Bulgarian number conventions,
// by mouse and keyboard, finding every control by its design name.
class TestMainWindow : public QObject {
    Q_OBJECT

    template <typename T = QWidget>
    static T* find(const QWidget& window, QAnyStringView name) {
        // findChild searches the whole widget tree by object name. A missing control calls qFatal,
        // which aborts the entire run rather than failing one test, so a renamed control stops
        // every test at once.
        auto* widget = window.findChild<T*>(name.toString());
        if (!widget)
            qFatal("no control named %s", qPrintable(name.toString()));
        return widget;
    }
    // The display is the line edit named "txt1". Its text is read exactly as shown, with the
    // locale's separator and no trimming.
    static QString display(const QWidget& w) { return find<QLineEdit>(w, "txt1")->text(); }
    // The key's button comes from keyButton, the design table's lookup, never from a hard-coded
    // name.
    static bool enabled(const QWidget& w, Key key) { return keyButton(w, key)->isEnabled(); }
    static QString panel(const QWidget& w, QAnyStringView name) {
        return find<QLabel>(w, name)->text();
    }
    static QStringList tapeLines(const QWidget& w) {
        // Reads column 0 of each row of the tape's model, top to bottom. An empty tape gives an
        // empty list.
        const QAbstractItemModel* model = find<QAbstractItemView>(w, u"List1"_s)->model();
        QStringList lines;
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }
    static int selectedRow(const QWidget& w) {
        // This is the view's current row, which Timer1 moves along the tape. An invalid index
        // gives -1, as after the tape is cleared.
        return find<QAbstractItemView>(w, "List1")->selectionModel()->currentIndex().row();
    }
    // What the window's announcer says from now on.
    static std::unique_ptr<QSignalSpy> listen(const QWidget& w) {
        // The spy records only signals emitted after it is made, so earlier speech is not counted.
        // It is returned on the heap because a QSignalSpy, being a QObject, cannot be copied or
        // moved out by value.
        return std::make_unique<QSignalSpy>(w.findChild<Announcer*>(), &Announcer::said);
    }
    static QString lastSaid(const QSignalSpy& said) {
        // Gives the first argument of the latest announcement, or an empty string when nothing was
        // said. Callers cannot tell silence from an empty announcement.
        return said.isEmpty() ? QString() : said.last().at(0).toString();
    }
    // The window after 7 and +: "+" pending on 7, the tape 7 and +.
    static void pressSevenPlus(const QWidget& w) { click(w, {Key::Digit7, Key::Add}); }
    // Opens the display's own menu as the menu key does, and runs `inMenu`
    // on it once it shows.
    template <typename InMenu>
    void openDisplayMenu(const QWidget& w, InMenu inMenu) {
        // The offscreen platform cannot raise a menu or give it the keyboard.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        // Both expected warnings are registered before the menu opens, because init makes any
        // other warning fail the test. Each ignoreMessage covers one occurrence.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
        // The zero-delay timer is queued before the event is sent, because the menu exists only
        // once the event is handled. The callback looks the menu up as the active popup. `inMenu`
        // is copied into the lambda, so it must be copyable.
        QTimer::singleShot(0, this, [inMenu] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // If no menu shows up, `inMenu` never runs. The caller sees that through its own
            // checks, not through a failure here.
            if (menu)
                inMenu(menu);
            // The popup is looked up again because `inMenu` may already have closed it, for
            // example by triggering an item. Any popup still open is closed so the next step does
            // not start with one up.
            if (QApplication::activePopupWidget())
                QApplication::activePopupWidget()->close();
        });
        auto* input = find<QLineEdit>(w, "txt1");
        // The Keyboard reason and the centre of the field match what the menu key produces. The
        // global position is mapped from that same centre point.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, input->rect().center(),
                                input->mapToGlobal(input->rect().center()));
        // sendEvent delivers synchronously to the line edit, with no trip through the event queue.
        QApplication::sendEvent(input, &event);
    }
    static void showAndActivate(QWidget& w) {
        // Waiting for the window to become active gives it keyboard focus. Tests that type or
        // check focus depend on that.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    // Settings of the test's own, never the machine's; no test here writes them.
    UiTestFixture fixture;
    // Each call hands the window the fixture's settings file. These are the test's own settings,
    // so runs do not depend on the machine's stored state.
    SettingsFile settings() const { return fixture.settings(); }

private Q_SLOTS:
    // This runs once before any test. If setUp fails, QtTest runs none of the test functions.
    void initTestCase() { QVERIFY(fixture.setUp()); }
    // This runs once after the last test and undoes what setUp prepared.
    void cleanupTestCase() { fixture.tearDown(); }
    // Any warning fails the test, but the offscreen platform's note that it
    // cannot resize dialogs to their hints.
    void init() { failOnAnyWarningButSizeHints(); }

    // These are the designed starting conditions. The window is centred on the screen's available
    // area and the empty display has focus. The three memory keys are off while memory is empty,
    // and the separator key is on. The panels show exact text: the decimal-mode panel's trailing
    // space is part of what is compared.
    void opensInItsDesignedState() {
        MainWindow window(settings());
        showAndActivate(window);
        QCOMPARE(window.windowTitle(), QString(u"Нумира"_s));
        QCOMPARE(window.geometry().center(), window.screen()->availableGeometry().center());
        QCOMPARE(display(window), QString());
        QVERIFY(find(window, "txt1")->hasFocus());
        QVERIFY(!enabled(window, Key::MemoryStore));
        QVERIFY(!enabled(window, Key::MemoryErase));
        QVERIFY(!enabled(window, Key::MemoryRecall));
        QVERIFY(enabled(window, Key::Separator));
        QCOMPARE(panel(window, u"memoryPanel"_s), QString(u"Памет: Празна"_s));
        QCOMPARE(panel(window, u"decimalModePanel"_s), QString(u"десетична запетая "_s));
        QCOMPARE(find<QCheckBox>(window, u"Check1"_s)->text(), QString(u"дес. запетая"_s));
        QCOMPARE(panel(window, "messagePanel"), QString());
    }

    void layoutFitsTheDesignedClientArea() {
        MainWindow window(settings());
        showAndActivate(window);
        // The client area is fixed at 466 by 251 pixels. A 17-pixel status bar sits directly
        // beneath it.
        QCOMPARE(window.centralWidget()->size(), QSize(466, 251));
        QCOMPARE(window.statusBar()->height(), 17);
        // QRect::bottom() is top + height - 1. For example, a central widget starting at 0 with
        // height 251 has bottom 250, so the status bar must start at 251.
        QCOMPARE(window.statusBar()->geometry().top(),
                 window.centralWidget()->geometry().bottom() + 1);
        QCOMPARE(find(window, "txt1")->geometry(), QRect(0, 16, 281, 36));
        QCOMPARE(find(window, "List1")->geometry(), QRect(280, 16, 177, 196));
        QCOMPARE(keyButton(window, Key::SquareRoot)->geometry(), QRect(192, 192, 73, 25));
        QCOMPARE(find(window, "SaveHist")->geometry(), QRect(408, 216, 49, 25));
        // Equal minimum and maximum sizes mean the window cannot be resized. The maximize button
        // is also expected to be absent.
        QCOMPARE(window.minimumSize(), window.maximumSize());  // no resizing
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));

        // Every push button must lie wholly inside the client area and touch no other button. Each
        // pair is checked both ways, and a button is skipped only against itself.
        const auto keys = window.centralWidget()->findChildren<QPushButton*>();
        for (const QPushButton* key : keys) {
            QVERIFY2(window.centralWidget()->rect().contains(key->geometry()),
                     qPrintable(key->objectName()));
            for (const QPushButton* other : keys)
                QVERIFY2(key == other || !key->geometry().intersects(other->geometry()),
                         qPrintable(key->objectName() + u" overlaps "_s + other->objectName()));
        }
    }

    // The one place that names keys by their design names: every other test
    // finds a key's button through the design table (support/keypad_driver.h).
    void keysWearTheirDesignNamesAndCaptions_data() {
        // Each row's data tag is a design object name. The test looks the button up by that tag
        // and checks that the design table maps the key to the same button.
        QTest::addColumn<Key>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("c1") << Key::Digit1 << QStringLiteral("1");
        QTest::newRow("c2") << Key::Digit2 << QStringLiteral("2");
        QTest::newRow("c3") << Key::Digit3 << QStringLiteral("3");
        QTest::newRow("c4") << Key::Digit4 << QStringLiteral("4");
        QTest::newRow("c5") << Key::Digit5 << QStringLiteral("5");
        QTest::newRow("c6") << Key::Digit6 << QStringLiteral("6");
        QTest::newRow("c7") << Key::Digit7 << QStringLiteral("7");
        QTest::newRow("c8") << Key::Digit8 << QStringLiteral("8");
        QTest::newRow("c9") << Key::Digit9 << QStringLiteral("9");
        QTest::newRow("c0") << Key::Digit0 << QStringLiteral("0");
        QTest::newRow("cr") << Key::Equals << QStringLiteral("=");
        QTest::newRow("Command1") << Key::Multiply << QStringLiteral("*");
        QTest::newRow("Command2") << Key::Divide << QStringLiteral("/");
        QTest::newRow("Command3") << Key::Separator << QStringLiteral(".");
        QTest::newRow("Command4") << Key::Add << QStringLiteral("+");
        QTest::newRow("Command5") << Key::Subtract << QStringLiteral("-");
        QTest::newRow("Command6") << Key::Clear << QStringLiteral("C");
        QTest::newRow("Command7") << Key::Power << QStringLiteral("^");
        QTest::newRow("Command8") << Key::MemoryRecall << QStringLiteral("MR");
        QTest::newRow("Command9") << Key::MemoryStore << QStringLiteral("M+");
        QTest::newRow("Command10") << Key::MemoryErase << QStringLiteral("M-");
        QTest::newRow("Command11") << Key::Pi << QStringLiteral("Пи");
        QTest::newRow("Command12") << Key::Percent << QStringLiteral("%");
        QTest::newRow("cmdSQRT") << Key::SquareRoot << QStringLiteral("Kорен");
        QTest::newRow("Command13") << Key::Square << QStringLiteral("x^2");
        QTest::newRow("Command14") << Key::Cube << QStringLiteral("x^3");
        QTest::newRow("Command15") << Key::Reciprocal << QStringLiteral("1/x");
        QTest::newRow("Command16") << Key::ChangeSign << QStringLiteral("- /+");
        QTest::newRow("Command17") << Key::ClearTape << QStringLiteral("Изчисти");
        QTest::newRow("Command18") << Key::Back << QStringLiteral("Back");
    }
    void keysWearTheirDesignNamesAndCaptions() {
        QFETCH(Key, key);
        QFETCH(QString, caption);
        MainWindow window(settings());
        // currentDataTag is the row name, such as "c7" or "cmdSQRT". The tags are plain ASCII, so
        // fromLatin1 reads them as written. The window is never shown, because names and captions
        // need no layout.
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(button);
        QCOMPARE(button, keyButton(window, key));
        QCOMPARE(button->text(), caption);
    }

    // Timer1 drives the tape's selection. Every tick records the selected row, and the connection
    // is made before any click so that the first step is caught.
    void mouseCalculationWritesTheTapeAndTheSelectionFollows() {
        MainWindow window(settings());
        showAndActivate(window);
        auto* timer = window.findChild<QTimer*>(u"Timer1"_s);
        QVERIFY(timer);
        QList<int> rowsAtTicks;
        // The lambda captures the window by reference. That is sound only because the timer is the
        // window's child and is destroyed with it.
        connect(timer, &QTimer::timeout, this, [&] { rowsAtTicks << selectedRow(window); });

        // The worked case is 2 + 3 = 5. The tape gets five lines, 2, +, 3, = and 5, so the
        // selection has to travel to row 4.
        click(window, {Key::Digit2, Key::Add, Key::Digit3, Key::Equals});

        QCOMPARE(display(window), QString(u"5"_s));
        QCOMPARE(tapeLines(window), (QStringList{u"2"_s, u"+"_s, u"3"_s, u"="_s, u"5"_s}));
        QTRY_COMPARE(selectedRow(window), 4);
        // Once the selection reaches the newest line, the timer is expected to stop rather than
        // keep waking up.
        QTRY_VERIFY(!timer->isActive());  // nothing left to follow: no more wakeups
        // Consecutive ticks may move the selection by at most one row. Moving from row 0 to row 4
        // therefore takes at least five recorded ticks.
        for (qsizetype i = 1; i < rowsAtTicks.size(); ++i)
            QVERIFY(rowsAtTicks[i] - rowsAtTicks[i - 1] <= 1);  // one line per tick
        QVERIFY(rowsAtTicks.size() >= 5);
    }

    void clickedLineIsLeftAgainTowardsTheNewest() {
        MainWindow window(settings());
        showAndActivate(window);
        // 7 * 6 = 42 writes five lines, so the newest line is row 4.
        click(window, {Key::Digit7, Key::Multiply, Key::Digit6, Key::Equals});
        QTRY_COMPARE(selectedRow(window), 4);

        auto* tape = find<QAbstractItemView>(window, "List1");
        const QRect first = tape->visualRect(tape->model()->index(0, 0));
        // Clicking row 0 sets the model's selected index to 0 at once. The timer then walks the
        // view back to row 4. The recorded index is kept as text and must end at "4".
        QTest::mouseClick(tape->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(window.calculator().tape().selectedIndex(), 0);
        QTRY_COMPARE(selectedRow(window), 4);
        QTRY_COMPARE(window.calculator().tape().recordedIndex(), std::string("4"));
    }

    void clearTapeEmptiesTheTape() {
        MainWindow window(settings());
        showAndActivate(window);
        // C after a pending "+" appends a dashed line to the tape. Together with 1 and +, that
        // makes three lines.
        click(window, {Key::Digit1, Key::Add, Key::Clear});
        QCOMPARE(tapeLines(window), (QStringList{u"1"_s, u"+"_s, u"- - - - - - - - - "_s}));
        click(window, {Key::ClearTape});
        QCOMPARE(tapeLines(window), QStringList());
        // After the tape is emptied, the recorded index becomes the text "-1" and the view has no
        // current row.
        QTRY_COMPARE(window.calculator().tape().recordedIndex(), std::string("-1"));
        QCOMPARE(selectedRow(window), -1);
    }

    void typingReachesTheKeyMap_data() {
        // Each row names the control that holds focus while typing. An empty name means the window
        // itself, with focus taken off the display.
        QTest::addColumn<QString>("focus");
        QTest::newRow("display") << "txt1";
        QTest::newRow("tape") << "List1";
        QTest::newRow("digit_key") << designName(Key::Digit5);
        QTest::newRow("clear_tape_key") << designName(Key::ClearTape);
        QTest::newRow("check_box") << "Check1";
        QTest::newRow("window_itself") << "";
    }
    void typingReachesTheKeyMap() {
        QFETCH(QString, focus);
        MainWindow window(settings());
        showAndActivate(window);
        // By default the keys go to the window. The branch below moves focus to the named control,
        // or clears the display's focus for the window row.
        QWidget* target = &window;
        if (!focus.isEmpty()) {
            target = find(window, qPrintable(focus));
            target->setFocus();
        } else {
            find(window, "txt1")->clearFocus();
        }
        // 12 + 3 with Return as "=" must give 15 whichever control has focus. This includes the
        // check box, which must not toggle on the typed characters.
        QTest::keyClicks(target, u"12+3"_s);
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(display(window), QString(u"15"_s));
        QCOMPARE(tapeLines(window), (QStringList{u"12"_s, u"+"_s, u"3"_s, u"="_s, u"15"_s}));
        QCOMPARE(find<QCheckBox>(window, "Check1")->isChecked(), false);  // nothing else happened
    }

    // The export key is the exception: typing while it has focus changes neither the display nor
    // the tape.
    void typingOnTheExportKeyDoesNothing() {
        MainWindow window(settings());
        showAndActivate(window);
        auto* saveHistory = find(window, "SaveHist");
        saveHistory->setFocus();
        QTest::keyClicks(saveHistory, u"12+3"_s);
        QTest::keyClick(saveHistory, Qt::Key_Return);
        QCOMPARE(display(window), QString());
        QCOMPARE(tapeLines(window), QStringList());
    }

    void typedCharactersWithoutAKey_data() {
        // None of these characters has a keyboard mapping, "=" included, even though Return
        // computes. Typing one after 7 leaves the display at 7 and the tape empty.
        QTest::addColumn<QString>("typed");
        QTest::newRow("percent") << "%";
        QTest::newRow("power") << "^";
        QTest::newRow("letter") << "c";
        QTest::newRow("equals_sign") << "=";
    }
    void typedCharactersWithoutAKey() {
        QFETCH(QString, typed);
        MainWindow window(settings());
        showAndActivate(window);
        QTest::keyClicks(find(window, u"txt1"_s), u"7"_s + typed);
        QCOMPARE(display(window), QString(u"7"_s));
        QCOMPARE(tapeLines(window), QStringList());
    }

    void backspaceAndSeparatorsFromTheKeyboard() {
        MainWindow window(settings());
        showAndActivate(window);
        auto* input = find(window, "txt1");
        // In comma mode a typed "," is accepted even on an empty display.
        QTest::keyClicks(input, u","_s);  // the separator alone, on an empty display
        QCOMPARE(display(window), QString(u","_s));
        // A typed "." also enters the comma, so "5." turns "," into ",5,". Backspace then removes
        // only the last character.
        QTest::keyClicks(input, u"5."_s);
        QCOMPARE(display(window), QString(u",5,"_s));
        QTest::keyClick(input, Qt::Key_Backspace);
        QCOMPARE(display(window), QString(u",5"_s));
    }

    void separatorKeyAndMemoryStoreFollowTheDisplay() {
        MainWindow window(settings());
        showAndActivate(window);
        // C and + on an empty display show nothing new. The separator key stays usable, but M+ has
        // nothing to store.
        click(window, {Key::Clear});  // C on the empty display changes nothing shown
        click(window, {Key::Add});
        QVERIFY(enabled(window, Key::Separator));
        QVERIFY(!enabled(window, Key::MemoryStore));

        // The lone separator counts as something on the display, so M+ comes on. Back removes it
        // and turns off both the separator key and M+.
        click(window, {Key::Separator});
        QCOMPARE(display(window), QString(u","_s));
        QVERIFY(enabled(window, Key::MemoryStore));
        click(window, {Key::Back});
        QVERIFY(!enabled(window, Key::Separator));
        QVERIFY(!enabled(window, Key::MemoryStore));

        click(window, {Key::Digit5});
        QVERIFY(enabled(window, Key::Separator));
        // "+" after 5 leaves the display empty with the operator pending. In that state both the
        // separator key and M+ are off.
        click(window, {Key::Add});
        QCOMPARE(display(window), QString());
        QVERIFY(!enabled(window, Key::Separator));
        QVERIFY(!enabled(window, Key::MemoryStore));
    }

    void memoryKeysAndTheirPanel() {
        MainWindow window(settings());
        showAndActivate(window);
        QTest::keyClicks(find(window, u"txt1"_s), u"12,5"_s);
        // M+ stores the typed 12,5. The memory panel shows it in the current decimal mode, and MR
        // and M- come on.
        click(window, {Key::MemoryStore});
        QCOMPARE(panel(window, u"memoryPanel"_s), QString(u"Памет: 12,5"_s));
        QVERIFY(enabled(window, Key::MemoryRecall));
        QVERIFY(enabled(window, Key::MemoryErase));

        // C empties the display but not memory, so MR brings back 12,5.
        click(window, {Key::Clear});
        click(window, {Key::MemoryRecall});
        QCOMPARE(display(window), QString(u"12,5"_s));

        // M- empties memory and turns MR and M- off again. It leaves the number on the display
        // untouched.
        click(window, {Key::MemoryErase});
        QCOMPARE(panel(window, u"memoryPanel"_s), QString(u"Памет: Празна"_s));
        QVERIFY(!enabled(window, Key::MemoryRecall));
        QVERIFY(!enabled(window, Key::MemoryErase));
        QCOMPARE(display(window), QString(u"12,5"_s));
    }

    // The decimal mode starts as the one whose character the user's locale
    // writes decimals with; the box and status panel 2 show it, and typed
    // "1,5+2" and Enter give 3,5 or 3.5, never 17 (the comma read as grouping).
    void decimalModeStartsAsTheLocaleWritesDecimals_data() {
        // Each row gives a locale, whether point mode is expected, and the result of "1,5+2"
        // followed by Enter. In point mode the typed comma enters a point, so the sum is still 1.5
        // + 2 = 3.5.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("point");
        QTest::addColumn<QString>("result");
        QTest::newRow("bulgarian")
            << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << false << "3,5";
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << false << "3,5";
        QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates) << true
                                 << "3.5";
        QTest::newRow("c") << QLocale::c() << true << "3.5";
        // "٫" has no key: point mode, and a typed "," types the point.
        QTest::newRow("arabic_egypt")
            << QLocale(QLocale::Arabic, QLocale::Egypt) << true << QStringLiteral("3.5");
        QTest::newRow("persian") << QLocale(QLocale::Persian, QLocale::Iran) << true
                                 << QStringLiteral("3.5");
    }
    void decimalModeStartsAsTheLocaleWritesDecimals() {
        QFETCH(QLocale, locale);
        QFETCH(bool, point);
        QFETCH(QString, result);
        // The default locale must be set before the window is built, since the window reads it at
        // startup. The scope guard restores Bulgarian even when a QCOMPARE returns early, so later
        // tests keep their conventions.
        QLocale::setDefault(locale);
        auto restore = qScopeGuard(
            [] { QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria)); });
        MainWindow window(settings());
        showAndActivate(window);

        auto* box = find<QCheckBox>(window, "Check1");
        // The box, its caption and the decimal-mode panel must agree with the mode chosen from the
        // locale.
        QCOMPARE(box->isChecked(), point);
        QCOMPARE(box->text(), point ? QString(u"дес. точка"_s) : QString(u"дес. запетая"_s));
        QCOMPARE(panel(window, "decimalModePanel"),
                 point ? QString(u"десетична точка "_s) : QString(u"десетична запетая "_s));
        QTest::keyClicks(find(window, u"txt1"_s), u"1,5+2"_s);
        QTest::keyClick(find(window, "txt1"), Qt::Key_Return);
        QCOMPARE(display(window), result);
    }

    void checkBoxSwitchesTheDecimalMode() {
        MainWindow window(settings());
        showAndActivate(window);
        auto* box = find<QCheckBox>(window, "Check1");
        // One click switches to point mode. Pi then shows 3.14, and a typed "," appends a point.
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QString(u"дес. точка"_s));
        QCOMPARE(panel(window, u"decimalModePanel"_s), QString(u"десетична точка "_s));
        click(window, {Key::Pi});
        QCOMPARE(display(window), QString(u"3.14"_s));
        QTest::keyClicks(find(window, u"txt1"_s), u","_s);
        QCOMPARE(display(window), QString(u"3.14."_s));

        // A second click returns to comma mode, and Pi now shows 3,14.
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), QString(u"дес. запетая"_s));
        QCOMPARE(panel(window, u"decimalModePanel"_s), QString(u"десетична запетая "_s));
        click(window, {Key::Pi});
        QCOMPARE(display(window), QString(u"3,14"_s));
    }

    void copyPutsTheDisplayOnTheClipboard() {
        MainWindow window(settings());
        showAndActivate(window);
        click(window, {Key::Pi});
        // The menu's copy puts the display's exact text on the clipboard. On an empty display it
        // puts an empty string there.
        window.findChild<QAction*>(u"mnuCopy"_s)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(u"3,14"_s));

        click(window, {Key::Clear});
        window.findChild<QAction*>(u"mnuCopy"_s)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    // Ctrl+C copies the whole display unless the focused control has a
    // selection of its own: text chosen in the display, or the tape's line.
    void ctrlCCopiesTheDisplay_data() {
        // Each row gives the focused control, whether text is first chosen in the display, and
        // what the clipboard must then hold.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("chooseText");
        QTest::addColumn<QString>("copied");
        QTest::newRow("display_nothing_chosen") << "txt1" << false << "3,14";
        QTest::newRow("display_text_chosen") << "txt1" << true << "3,";
        QTest::newRow("digit_key") << designName(Key::Digit5) << false << "3,14";
        QTest::newRow("export_key") << "SaveHist" << false << "3,14";
        QTest::newRow("check_box") << "Check1" << false << "3,14";
        QTest::newRow("tape_line_selected") << "List1" << false << "+";
    }
    void ctrlCCopiesTheDisplay() {
        QFETCH(QString, focus);
        QFETCH(bool, chooseText);
        QFETCH(QString, copied);
        MainWindow window(settings());
        showAndActivate(window);
        // 7, + and Pi leave 3,14 on the display and two tape lines. The timer brings the selection
        // to row 1, the "+" line, which is what the tape row expects to copy.
        click(window, {Key::Digit7});
        click(window, {Key::Add});
        click(window, {Key::Pi});
        QTRY_COMPARE(selectedRow(window), 1);
        if (chooseText)
            find<QLineEdit>(window, "txt1")->setSelection(0, 2);
        // The clipboard is seeded with "before", so a Ctrl+C that copied nothing would fail the
        // comparison.
        QGuiApplication::clipboard()->setText(u"before"_s);

        QWidget* focused = find(window, qPrintable(focus));
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        // Copying must leave the display and the tape as they were.
        QCOMPARE(display(window), QString(u"3,14"_s));
        QCOMPARE(tapeLines(window), (QStringList{u"7"_s, u"+"_s}));
    }

    // The menu shows the keys of its commands, and they work wherever the
    // focus is.
    void menuShowsItsShortcuts() {
        // The window is not shown: the shortcuts are read straight from the actions.
        MainWindow window(settings());
        QCOMPARE(window.findChild<QAction*>(u"mnuCopy"_s)->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(window.findChild<QAction*>(u"mnuExit"_s)->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    void ctrlQExitsAsTheMenuDoes() {
        // The window is built on the heap because closing deletes it. The QPointer turns null on
        // deletion, which QTRY_VERIFY waits for.
        auto* window = new MainWindow(settings());
        QPointer<MainWindow> alive(window);
        QSignalSpy closing(window, &MainWindow::closing);
        showAndActivate(*window);
        // Ctrl+Q is sent to a digit key, not the display, to show that the shortcut works away
        // from the display.
        QTest::keyClick(keyButton(*window, Key::Digit5), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(closing.count(), 1);
        QTRY_VERIFY(!alive);
    }

    // The display's own menu copies the whole display when no text is chosen
    // in it, as Ctrl+C and the menu item do.
    void displayMenuCopiesTheDisplay() {
        // This is the same sequence as openDisplayMenu, written inline so that the lambda can
        // record whether the copy item was enabled.
        MainWindow window(settings());
        showAndActivate(window);
        click(window, {Key::Pi});
        auto* input = find<QLineEdit>(window, "txt1");
        QGuiApplication::clipboard()->setText(u"before"_s);

        // The offscreen platform cannot raise a menu or give it the keyboard.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
        bool copyEnabled = false;
        // copyEnabled is captured by reference and read after sendEvent. The check therefore
        // passes only if the callback has run by then.
        QTimer::singleShot(0, this, [&copyEnabled] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // The caption is Qt's own translation of the line edit's "&Copy", so it matches
            // whichever translation is loaded.
            const QString caption = QCoreApplication::translate("QLineEdit", "&Copy");
            for (QAction* item : menu->actions()) {
                // Text after a tab is the item's shortcut, so only the part before it is compared.
                if (item->text().section(u'\t', 0, 0) == caption) {
                    copyEnabled = item->isEnabled();
                    item->trigger();
                }
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, input->rect().center(),
                                input->mapToGlobal(input->rect().center()));
        QApplication::sendEvent(input, &event);
        QVERIFY(copyEnabled);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"3,14"_s);
    }

    // Ctrl+V and Shift+Insert put the clipboard's number on the display
    // wherever the focus is, as MR puts the memory there: nothing on the
    // tape, the pending operator applies to it at "=", and it is heard as a
    // recalled memory is (Orca 43 reads the focused display's new text
    // itself, so under Qt 6.4 the announcer leaves it).
    void pasteKeysPutTheNumberOnTheDisplay_data() {
        // Each row gives the focused control, the paste key combination, and what the announcer
        // must say last. "1234,5" is the number the clipboard text reduces to.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeyCombination>("keys");
        QTest::addColumn<QString>("said");
        const QKeyCombination ctrlV = Qt::CTRL | Qt::Key_V;
        const QKeyCombination shiftInsert = Qt::SHIFT | Qt::Key_Insert;
        const QString number = u"1234,5"_s;
        // When the display itself has focus, the expected speech depends on the Qt version built
        // against. From 6.8 it is the number; before that it is nothing.
        const QString onDisplay = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) ? number : QString();
        QTest::newRow("ctrl_v_display") << "txt1" << ctrlV << onDisplay;
        QTest::newRow("shift_insert_display") << "txt1" << shiftInsert << onDisplay;
        QTest::newRow("ctrl_v_digit_key") << designName(Key::Digit5) << ctrlV << number;
        QTest::newRow("shift_insert_tape") << "List1" << shiftInsert << number;
        QTest::newRow("ctrl_v_check_box") << "Check1" << ctrlV << number;
        QTest::newRow("ctrl_v_export_key") << "SaveHist" << ctrlV << number;
    }
    void pasteKeysPutTheNumberOnTheDisplay() {
        QFETCH(QString, focus);
        QFETCH(QKeyCombination, keys);
        QFETCH(QString, said);
        MainWindow window(settings());
        showAndActivate(window);
        pressSevenPlus(window);
        // With 7 and + pending and an empty display, the separator key starts off. The paste must
        // turn it on.
        QVERIFY(!enabled(window, Key::Separator));
        // The clipboard text has surrounding spaces, a grouping space and a trailing newline. All
        // of these must drop away, leaving 1234,5.
        QGuiApplication::clipboard()->setText(u" 1 234,5\n"_s);

        QWidget* focused = find(window, qPrintable(focus));
        focused->setFocus();
        const auto heard = listen(window);
        // The key and modifiers are taken apart from the QKeyCombination because keyClick takes
        // them separately.
        QTest::keyClick(focused, keys.key(), keys.keyboardModifiers());
        QCOMPARE(display(window), u"1234,5"_s);
        QVERIFY(enabled(window, Key::Separator));
        QVERIFY(enabled(window, Key::MemoryStore));
        QCOMPARE(tapeLines(window), (QStringList{u"7"_s, u"+"_s}));
        QCOMPARE(lastSaid(*heard), said);

        // The pending "+" applies to the pasted number: 7 + 1234,5 = 1241,5.
        click(window, {Key::Equals});
        QCOMPARE(display(window), u"1241,5"_s);
    }

    // Text that is not one number changes nothing, and is said.
    void refusedPasteChangesNothingAndIsSaid_data() {
        // Each row pairs clipboard text with the refusal it must cause. 1E400 lies beyond the
        // largest double, about 1.8E308.
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<PasteRefusal>("refusal");
        QTest::newRow("word") << u"abc"_s << PasteRefusal::NotANumber;
        QTest::newRow("expression") << u"2+3"_s << PasteRefusal::NotANumber;
        QTest::newRow("empty") << QString() << PasteRefusal::Empty;
        QTest::newRow("past_a_double") << u"1E400"_s << PasteRefusal::OutOfRange;
    }
    void refusedPasteChangesNothingAndIsSaid() {
        QFETCH(QString, clipboard);
        QFETCH(PasteRefusal, refusal);
        MainWindow window(settings());
        showAndActivate(window);
        pressSevenPlus(window);
        // The display holds 3 with + pending on 7, so any change a refused paste made would show.
        click(window, {Key::Digit3});
        QGuiApplication::clipboard()->setText(clipboard);

        const auto heard = listen(window);
        QTest::keyClick(find(window, "txt1"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(display(window), u"3"_s);
        QCOMPARE(tapeLines(window), (QStringList{u"7"_s, u"+"_s}));
        // The refusal text must be non-empty so the later comparison cannot pass on a silent
        // announcement. Exactly one announcement is expected.
        QVERIFY(!pasteRefusedText(refusal).isEmpty());
        QCOMPARE(heard->count(), 1);
        QCOMPARE(lastSaid(*heard), pasteRefusedText(refusal));
        // The pending "+" survives the refusal: 7 + 3 = 10.
        click(window, {Key::Equals});
        QCOMPARE(display(window), u"10"_s);
    }

    // The display's menu holds "Постави" right after its copy; it pastes as
    // the keys do, and shows their key.
    void displayMenuPastes() {
        MainWindow window(settings());
        showAndActivate(window);
        pressSevenPlus(window);
        // "12.5" with a point is accepted in comma mode and shown as 12,5.
        QGuiApplication::clipboard()->setText(u"12.5"_s);
        QStringList captions;
        openDisplayMenu(window, [&captions](QMenu* menu) {
            for (QAction* item : menu->actions())
                captions << item->text().section(u'\t', 0, 0);
            // The paste item is found by its object name, not its caption.
            if (auto* paste = menu->findChild<QAction*>(u"edit-paste"_s))
                paste->trigger();
        });
        // The captions are collected with tab-separated shortcut text removed. "&Постави" must
        // come immediately after the line edit's translated Copy.
        const qsizetype copy = captions.indexOf(QCoreApplication::translate("QLineEdit", "&Copy"));
        QVERIFY(copy >= 0);
        QCOMPARE(captions.value(copy + 1), u"&Постави"_s);
        QCOMPARE(display(window), u"12,5"_s);
        QCOMPARE(tapeLines(window), (QStringList{u"7"_s, u"+"_s}));
    }

    // Escape is the "C" key wherever the focus is in the window.
    void escapeClears_data() {
        // Each row names the control that holds focus when Escape is pressed.
        QTest::addColumn<QString>("focus");
        QTest::newRow("display") << "txt1";
        QTest::newRow("digit_key") << designName(Key::Digit5);
        QTest::newRow("tape") << "List1";
        QTest::newRow("check_box") << "Check1";
        QTest::newRow("export_key") << "SaveHist";
    }
    void escapeClears() {
        QFETCH(QString, focus);
        MainWindow window(settings());
        showAndActivate(window);
        pressSevenPlus(window);
        // 7 + 5 leaves an operation pending, so a clear that dropped nothing would show in the "="
        // check below.
        click(window, {Key::Digit5});
        QWidget* focused = find(window, qPrintable(focus));
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);
        QCOMPARE(display(window), QString());
        QCOMPARE(tapeLines(window), (QStringList{u"7"_s, u"+"_s, u"- - - - - - - - - "_s}));
        // Nothing pending: "=" computes nothing.
        click(window, {Key::Digit2, Key::Equals});
        QCOMPARE(display(window), u"2"_s);
    }

    // An open menu takes Escape first: it closes, and the display stays.
    void escapeClosesAnOpenMenuFirst() {
        MainWindow window(settings());
        showAndActivate(window);
        click(window, {Key::Digit5});
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
        // F10 is expected to leave a popup open, and it is caught as the active popup.
        QTest::keyClick(find(window, "txt1"), Qt::Key_F10);
        QPointer<QWidget> menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
        // The QPointer covers a menu deleted on close as well as one merely hidden.
        QTRY_VERIFY(!menu || !menu->isVisible());
        // The display keeps 5, and the tape gets no dashed clear line.
        QCOMPARE(display(window), u"5"_s);
        QCOMPARE(tapeLines(window), QStringList());
    }

    // A dialog over the window keeps its keys: Escape closes it and clears
    // nothing, Ctrl+V pastes nothing.
    void dialogKeepsItsKeys() {
        MainWindow window(settings());
        showAndActivate(window);
        click(window, {Key::Digit5});
        QGuiApplication::clipboard()->setText(u"12,5"_s);
        bool rejected = false;
        // The save-file prompt is replaced by a plain modal dialog. Clicking the export key runs
        // it, and the test works inside it.
        window.setSaveFileNameAsker([&rejected](QWidget* parent) {
            QDialog dialog(parent);
            // With the dialog as context, the timer fires inside exec's event loop while the
            // dialog is up.
            QTimer::singleShot(0, &dialog, [&dialog] {
                if (QTest::qWaitForWindowActive(&dialog)) {
                    QTest::keyClick(&dialog, Qt::Key_V, Qt::ControlModifier);
                    // Escape rejects a QDialog. Ctrl+V before it must not reach the calculator.
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                }
                // If the dialog is still open, it is accepted so that exec returns and `rejected`
                // stays false. The test then fails instead of hanging.
                if (dialog.isVisible())
                    dialog.accept();  // Escape did not reach it
            });
            rejected = dialog.exec() == QDialog::Rejected;
            // An empty name is returned for the file. The display and tape must be as before: 5,
            // and no lines.
            return QString();
        });
        QTest::mouseClick(find(window, "SaveHist"), Qt::LeftButton);
        QVERIFY(rejected);
        QCOMPARE(display(window), u"5"_s);
        QCOMPARE(tapeLines(window), QStringList());
    }

    void menuHoldsItsItemsInOrder() {
        MainWindow window(settings());
        // The object names in menu order, used as they stand.
        const QStringList expected{u"mnuColors"_s, u"mnuSaveHistory"_s, u"mnumnu"_s, u"mnuCopy"_s,
                                   u"mnumnu2"_s,   u"mnuAbout"_s,       u"mnu0"_s,   u"mnuExit"_s};
        auto* menuAction = window.findChild<QAction*>(u"mnuMenu"_s);
        QVERIFY(menuAction && menuAction->menu());
        QCOMPARE(menuAction->text(), QString(u"Меню"_s));
        QStringList names;
        for (const QAction* action : menuAction->menu()->actions())
            names << action->objectName();
        QCOMPARE(names, expected);

        QStringList colours;
        for (const QAction* action : window.findChild<QAction*>(u"mnuColors"_s)->menu()->actions())
            colours << action->text();
        // The colour submenu's captions are compared exactly as written.
        QCOMPARE(colours,
                 (QStringList{u"Бутони"_s, u"Теккстово поле"_s, u"Текст"_s, u"Заден фон"_s}));
        QCOMPARE(window.findChild<QAction*>(u"mnuExit"_s)->text(), QString(u"&Exit"_s));
    }

    void exitClosesTheWindow() {
        // The window is heap-allocated for the same reason as in the Ctrl+Q test: triggering Exit
        // deletes it.
        auto* window = new MainWindow(settings());
        QPointer<MainWindow> alive(window);
        QSignalSpy closing(window, &MainWindow::closing);
        showAndActivate(*window);
        window->findChild<QAction*>(u"mnuExit"_s)->trigger();
        QCOMPARE(closing.count(), 1);
        QTRY_VERIFY(!alive);
    }

    void tabOrderFollowsTheDesign() {
        MainWindow window(settings());
        showAndActivate(window);
        QStringList expected;
        // tabOrder() yields string_views, which need not be null-terminated. The explicit size
        // keeps the conversion to the view's own characters.
        for (const std::string_view name : tabOrder())
            expected << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        QStringList order;
        QWidget* widget = find(window, qPrintable(expected.front()));
        // Starting from the first designed control, each step walks the focus chain and skips
        // widgets without TabFocus, as Tab does. Exactly as many names are collected as the design
        // lists.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            order << widget->objectName();
            do
                widget = widget->nextInFocusChain();
            while (!(widget->focusPolicy() & Qt::TabFocus));
        }
        QCOMPARE(order, expected);
    }

    // A screen reader names the box by the caption the user sees.
    void checkBoxNameFollowsItsCaption() {
        MainWindow window(settings());
        showAndActivate(window);
        auto* box = find<QCheckBox>(window, "Check1");
        // The accessible name is queried again after each click, so it must follow the caption
        // both ways.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        QVERIFY(accessible);
        QVERIFY(accessible->text(QAccessible::Name).contains(u"дес. запетая"_s));
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(accessible->text(QAccessible::Name).contains(u"дес. точка"_s));
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(accessible->text(QAccessible::Name).contains(u"дес. запетая"_s));
    }

    void everyControlHasABulgarianAccessibleName() {
        MainWindow window(settings());
        // Static, so the pattern is compiled once. Any Latin letter in an accessible name fails
        // the check.
        static const QRegularExpression latin(u"[A-Za-z]"_s);
        QList<QWidget*> controls;
        // Every push button is covered, together with the display, the tape and the box. The
        // window is never shown, because accessible names need no layout.
        for (auto* button : window.findChildren<QPushButton*>())
            controls << button;
        controls << find(window, "txt1") << find(window, "List1") << find(window, "Check1");
        for (const QWidget* control : controls) {
            const QString name = control->accessibleName();
            QVERIFY2(!name.isEmpty() && !name.contains(latin), qPrintable(control->objectName()));
        }
    }
};

// QTEST_MAIN makes the application object and runs the private slots. initTestCase comes first,
// init runs before each test, and each _data function feeds its test.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
