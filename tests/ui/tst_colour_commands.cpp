// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "support/keypad_driver.h"
#include "support/settings_folders.h"
#include "support/warnings.h"
#include "ui/main_window.h"
#include "ui/user_messages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <vector>

using namespace Qt::StringLiterals;

// The colours of the main window: read from NMR.dat at opening, chosen from
// the menu, painted and written back.
class TestColourCommands : public QObject {
    Q_OBJECT

    static QColor colour(const QWidget& window, Key key, QPalette::ColorRole role) {
        // Paints of a key are read from the button that keyButton finds for it, so the checks
        // below see the palette the program set on that control.
        return keyButton(window, key)->palette().color(role);
    }
    // Looks a control up by object name and reads one colour role of its palette. Nothing in the
    // window is named Form1, so for that name the main window's central widget is read instead,
    // which is the area the window colour paints. This relies on the window passed in being a
    // QMainWindow.
    static QColor colour(const QWidget& window, QAnyStringView name, QPalette::ColorRole role) {
        auto* widget = window.findChild<QWidget*>(name.toString());
        if (!widget && name == u"Form1")
            widget = static_cast<const QMainWindow&>(window).centralWidget();
        if (!widget)
            qFatal("no control named %s", qPrintable(name.toString()));
        return widget->palette().color(role);
    }
    // Runs a menu command by triggering its QAction, found by object name, just as a click on the
    // menu item would.
    static void choose(MainWindow& window, QAnyStringView command) {
        window.findChild<QAction*>(command.toString())->trigger();
    }
    // The colour dialog's answers, in turn; nullopt cancels. Records what each
    // dialog opened on.
    struct Dialog {
        // Each call of the asker takes the front answer and erases it, so answers are used in
        // order, one per dialog. A test must list at least as many answers as the dialogs it
        // opens.
        std::vector<std::optional<QColor>> answers;
        // The colour each dialog was opened on, in call order, so a test can check which colour
        // the program offered.
        std::vector<QColor> openedOn;
        ColourAsker asker() {
            return [this](QWidget*, const QColor& current) {
                openedOn.push_back(current);
                auto answer = answers.front();
                answers.erase(answers.begin());
                return answer;
            };
        }
    };

    // Four fields, each quoted and ended by CRLF, one per colour line. Read red-low, 255 is red,
    // as the tests below compare it.
    static inline const QByteArray exampleFile =
        "\"255\"\r\n\"16777215\"\r\n\"0\"\r\n\"12632256\"\r\n";
    // The keys that the first line of the file paints. The other keys keep their designed colours.
    static constexpr Key colouredKeys[] = {Key::Digit0, Key::Digit1, Key::Digit2,   Key::Digit3,
                                           Key::Digit4, Key::Digit5, Key::Digit6,   Key::Digit7,
                                           Key::Digit8, Key::Digit9, Key::Separator};

private Q_SLOTS:
    void init() { failOnAnyWarningButSizeHints(); }

    void openingPaintsFromTheSettingsFile() {
        Folders folders;
        QVERIFY(putFile(folders.programFile(),
                        "\"16711680\"\r\n\"65280\"\r\n\"255\"\r\n\"8421504\"\r\n"));
        // A window whose settings paths don't exist shows only the designed colours, and these are
        // the reference for what must stay unpainted.
        MainWindow designed(
            SettingsFile(folders.root.filePath(u"none"_s), folders.root.filePath(u"none"_s)));
        MainWindow window(folders.file());

        // The first line, 16711680, paints every digit key and the separator blue. So the value is
        // read with red in the low byte, as 255 is red elsewhere in these tests.
        for (const Key key : colouredKeys)
            QCOMPARE(colour(window, key, QPalette::Button), QColor(Qt::blue));
        for (const Key key :
             {Key::Equals, Key::Clear, Key::Back, Key::MemoryStore, Key::Multiply, Key::SquareRoot})
            QCOMPARE(colour(window, key, QPalette::Button),
                     colour(designed, key, QPalette::Button));
        QCOMPARE(colour(window, "SaveHist", QPalette::Button),
                 colour(designed, "SaveHist", QPalette::Button));
        // The second line, 65280, is the background of both the display and the tape. The third
        // line, 255, is their text.
        for (const char* field : {"txt1", "List1"}) {
            QCOMPARE(colour(window, field, QPalette::Base), QColor(Qt::green));
            QCOMPARE(colour(window, field, QPalette::Text), QColor(Qt::red));
        }
        // The fourth line, 8421504, gives grey 128,128,128 for the window background.
        QCOMPARE(colour(window, "Form1", QPalette::Window), QColor(128, 128, 128));
        // At opening the check box's background stays as designed, even though its text takes the
        // text colour.
        QCOMPARE(colour(window, "Check1", QPalette::Window),
                 colour(designed, "Check1", QPalette::Window));
        QCOMPARE(colour(window, "Check1", QPalette::WindowText), QColor(Qt::red));
        // Opening only reads the file. The bytes must be unchanged afterwards.
        QCOMPARE(contentOf(folders.programFile()),
                 QByteArray("\"16711680\"\r\n\"65280\"\r\n\"255\"\r\n\"8421504\"\r\n"));
    }

    void unusableFilesLeaveTheDesignedColours_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("keysPainted");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray("") << false;
        // Only the first field, 255, is usable, and it alone paints the keys red. The bad fields
        // and the missing fourth line leave everything else as designed.
        QTest::newRow("three_fields") << QByteArray("\"255\"\r\n\"x\"\r\n\"y\"\r\n") << true;
        // Leading zeros past a thousand bytes still read as the colour.
        QTest::newRow("thousand_zeros_then_red") << QByteArray(1022, '0') + "255\r\n" << true;
        // Quoted words, a negative number and a fraction are all rejected. None of them paints
        // anything.
        QTest::newRow("not_numbers")
            << QByteArray("\"red\"\r\n\"x\"\r\n\"-1\"\r\n\"1.5\"\r\n") << false;
        // 16777216 is one past the largest 24-bit value, and the longer number overflows that
        // range. "-0" is refused as well, sign and all.
        QTest::newRow("out_of_range")
            << QByteArray("\"16777216\"\r\n\"99999999999\"\r\n\"-0\"\r\n\"16777217\"\r\n") << false;
        // The length is given explicitly because the bytes start with a NUL, which would otherwise
        // end the literal at once.
        QTest::newRow("binary_garbage")
            << QByteArray("\x00\xff\xfe\"\x01,\x80\r\n\x00", 10) << false;
    }
    void unusableFilesLeaveTheDesignedColours() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, keysPainted);
        Folders folders;
        // For the missing row no file is written, so opening must not create one either.
        if (QTest::currentDataTag() != QByteArray("missing"))
            QVERIFY(putFile(folders.programFile(), bytes));
        MainWindow designed(
            SettingsFile(folders.root.filePath(u"none"_s), folders.root.filePath(u"none"_s)));
        MainWindow window(folders.file());
        window.show();
        // Only a usable first field turns key 5 red. Otherwise its colour must equal the designed
        // window's.
        QCOMPARE(colour(window, Key::Digit5, QPalette::Button) == QColor(Qt::red), keysPainted);
        if (!keysPainted)
            QCOMPARE(colour(window, Key::Digit5, QPalette::Button),
                     colour(designed, Key::Digit5, QPalette::Button));
        QCOMPARE(colour(window, "Form1", QPalette::Window),
                 colour(designed, "Form1", QPalette::Window));
        // Whatever the file holds, the display keeps its designed light-yellow background, because
        // none of these files has a usable second field.
        QCOMPARE(colour(window, "txt1", QPalette::Base), QColor(0xFF, 0xFF, 0xC0));  // light yellow
        // Reading back proves the unusable file was left byte for byte. For the missing row,
        // contentOf must still report an unreadable file.
        QCOMPARE(contentOf(folders.programFile()), QTest::currentDataTag() == QByteArray("missing")
                                                       ? QByteArray("<unreadable>")
                                                       : bytes);
    }

    // Only the first field changes, from 123 to 255. The rest is written back as it was read.
    void keysCommandWritesTheFileByteForByte() {
        Folders folders;
        QVERIFY(
            putFile(folders.programFile(), "\"123\"\r\n\"16777215\"\r\n\"0\"\r\n\"12632256\"\r\n"));
        MainWindow window(folders.file());
        Dialog dialog{{QColor(Qt::red)}, {}};
        window.setColourAsker(dialog.asker());
        choose(window, "mnuButtonS");
        QCOMPARE(contentOf(folders.programFile()), exampleFile);
        // 7 + 12 + 5 + 12 bytes: four quoted fields, each ended by CRLF, with no trailing extra
        // line.
        QCOMPARE(contentOf(folders.programFile()).size(), 36);
        for (const Key key : colouredKeys)
            QCOMPARE(colour(window, key, QPalette::Button), QColor(Qt::red));
        QCOMPARE(colour(window, "txt1", QPalette::Base), QColor(Qt::white));
    }

    // Each command rewrites its own line: mnuText the second, mnuTXT the third and mnuFon the
    // fourth. Green is stored as 65280.
    void eachCommandPaintsItsElementsAndStoresItsLine_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("display_and_tape_back")
            << "mnuText" << QByteArray("\"1\"\r\n\"65280\"\r\n\"3\"\r\n\"4\"\r\n");
        QTest::newRow("text") << "mnuTXT" << QByteArray("\"1\"\r\n\"2\"\r\n\"65280\"\r\n\"4\"\r\n");
        QTest::newRow("window_back")
            << "mnuFon" << QByteArray("\"1\"\r\n\"2\"\r\n\"3\"\r\n\"65280\"\r\n");
    }
    void eachCommandPaintsItsElementsAndStoresItsLine() {
        QFETCH(QString, command);
        QFETCH(QByteArray, expected);
        Folders folders;
        QVERIFY(putFile(folders.programFile(), "\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n"));
        MainWindow window(folders.file());
        // Only the command's own elements may change, so the keys' colour is taken before and
        // compared after.
        const QColor keysBefore = colour(window, Key::Digit1, QPalette::Button);
        Dialog dialog{{QColor(Qt::green)}, {}};
        window.setColourAsker(dialog.asker());
        choose(window, qPrintable(command));
        QCOMPARE(contentOf(folders.programFile()), expected);
        QCOMPARE(colour(window, Key::Digit1, QPalette::Button), keysBefore);
        // The display and tape background does not reach the keys' base colour.
        if (command == u"mnuText"_s) {
            QCOMPARE(colour(window, "txt1", QPalette::Base), QColor(Qt::green));
            QCOMPARE(colour(window, "List1", QPalette::Base), QColor(Qt::green));
            QVERIFY(colour(window, Key::Add, QPalette::Base) != QColor(Qt::green));
        } else if (command == u"mnuTXT"_s) {
            QCOMPARE(colour(window, "txt1", QPalette::Text), QColor(Qt::green));
            QCOMPARE(colour(window, "List1", QPalette::Text), QColor(Qt::green));
            QVERIFY(colour(window, Key::Add, QPalette::ButtonText) != QColor(Qt::green));
            QVERIFY(colour(window, "Check1", QPalette::WindowText) != QColor(Qt::green));
        } else {
            // The window background also paints the check box while the program runs. At the next
            // opening it does not, as a later test shows.
            QCOMPARE(colour(window, "Form1", QPalette::Window), QColor(Qt::green));
            QCOMPARE(colour(window, "Check1", QPalette::Window), QColor(Qt::green));
        }
    }

    void cancelGoesOnWithTheDialogsCurrentColour() {
        Folders folders;
        QVERIFY(putFile(folders.programFile(), exampleFile));
        MainWindow window(folders.file());
        // Three dialogs are answered in turn: cancel, green, cancel.
        Dialog dialog{{std::nullopt, QColor(Qt::green), std::nullopt}, {}};
        window.setColourAsker(dialog.asker());

        // Cancelling still stores a colour: the one the dialog opened on. On the run's first
        // dialog, that writes 16777215 and paints the text white.
        choose(window, "mnuTXT");  // the first dialog of the run, cancelled: its initial colour
        QCOMPARE(contentOf(folders.programFile()),
                 QByteArray("\"255\"\r\n\"16777215\"\r\n\"16777215\"\r\n\"12632256\"\r\n"));
        QCOMPARE(colour(window, "txt1", QPalette::Text), QColor(Qt::white));

        choose(window, "mnuButtonS");  // green, confirmed
        // The dialog's current colour carries over between commands. After the keys were set to
        // green, the text dialog opens on green, and a cancel keeps it.
        choose(window, "mnuTXT");      // opens on green; cancelled: green it is
        QCOMPARE(dialog.openedOn.back(), QColor(Qt::green));
        QCOMPARE(colour(window, "txt1", QPalette::Text), QColor(Qt::green));
        QCOMPARE(contentOf(folders.programFile()),
                 QByteArray("\"65280\"\r\n\"16777215\"\r\n\"65280\"\r\n\"12632256\"\r\n"));
    }

    // Fields are split at commas as well as at line ends, with quotes and spaces taken off. Each
    // field is kept as its text, so 0255 is written back as 0255. The file is rewritten with its
    // first four fields only.
    void fieldsAreKeptAsTheyWereRead() {
        Folders folders;
        QVERIFY(
            putFile(folders.programFile(), "0255, 16777215\n\"0\",\"abc\"\nlater lines\n\"1\"\n"));
        MainWindow window(folders.file());
        QCOMPARE(colour(window, Key::Digit1, QPalette::Button), QColor(Qt::red));  // 0255 is 255
        Dialog dialog{{QColor(Qt::blue)}, {}};
        window.setColourAsker(dialog.asker());
        choose(window, "mnuTXT");
        QCOMPARE(contentOf(folders.programFile()),
                 QByteArray("\"0255\"\r\n\"16777215\"\r\n\"16711680\"\r\n\"abc\"\r\n"));
    }

    void nextStartPaintsTheWindowButNotTheCheckBox() {
        Folders folders;
        QVERIFY(putFile(folders.programFile(), exampleFile));
        {
            MainWindow window(folders.file());
            Dialog dialog{{QColor(Qt::yellow)}, {}};
            window.setColourAsker(dialog.asker());
            // The first window is destroyed at the end of this block, after writing yellow as the
            // fourth line.
            choose(window, "mnuFon");
        }
        MainWindow designed(
            SettingsFile(folders.root.filePath(u"none"_s), folders.root.filePath(u"none"_s)));
        // A fresh window reads yellow for the form, but the check box keeps its designed
        // background.
        MainWindow window(folders.file());
        QCOMPARE(colour(window, "Form1", QPalette::Window), QColor(Qt::yellow));
        QCOMPARE(colour(window, "Check1", QPalette::Window),
                 colour(designed, "Check1", QPalette::Window));
    }

    // Both settings paths run through a regular file, so the folders can't be made and the write
    // fails with ENOTDIR.
    void failedWriteStillPaintsAndSaysSo() {
        Folders folders;
        // Neither folder can be made: each path runs through a regular file.
        MainWindow window(
            SettingsFile(folders.underAFile(u"program"_s), folders.underAFile(u"user"_s)));
        Dialog dialog{{QColor(Qt::red)}, {}};
        window.setColourAsker(dialog.asker());
        // Logged with the file and the system's reason.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "not saved: cannot write \".*/user/NMR.dat\": Not a directory$")));
        choose(window, "mnuButtonS");
        // The colour is applied even though the write failed. The status panel then shows the
        // not-saved text.
        QCOMPARE(colour(window, Key::Digit1, QPalette::Button), QColor(Qt::red));
        QCOMPARE(window.findChild<QLabel*>(u"messagePanel"_s)->text(), settingsNotSavedText());
    }

    // The real QColorDialog is answered from a zero-time single shot. That shot fires inside the
    // dialog's modal event loop, once choose() has opened it.
    void realColourDialogConfirms() {
        Folders folders;
        QVERIFY(putFile(folders.programFile(), exampleFile));
        MainWindow window(folders.file());
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QString(u"CommonDialog1"_s));
            dialog->setCurrentColor(QColor(0, 0, 255));
            dialog->accept();
        });
        choose(window, "mnuButtonS");
        QCOMPARE(colour(window, Key::Digit7, QPalette::Button), QColor(Qt::blue));
        // The first line written is the 12 bytes of quoted 16711680 plus CRLF, which is the blue
        // that was picked.
        QCOMPARE(contentOf(folders.programFile()).left(12), QByteArray("\"16711680\"\r\n"));
    }
};

QTEST_MAIN(TestColourCommands)
#include "tst_colour_commands.moc"
