// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "support/files.h"
#include "support/keypad_driver.h"
#include "support/odd_files.h"
#include "support/warnings.h"
#include "support/widget_test_fixture.h"
#include "support/write_faults.h"
#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using namespace Qt::StringLiterals;

// The history export, driven from the export key and the menu, with the save
// dialog answered by the test.
class TestHistoryExport : public QObject {
    Q_OBJECT

    // The warning a failed export logs: the file and the system's reason.
    static void expectLogged(const QString& path, const QString& reason) {
        // Anchored at both ends, with the path and reason escaped so that dots and slashes in them
        // match literally. The test fails unless exactly this warning is logged.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(u"^the history was not saved: cannot write \"%1\": %2$"_s.arg(
                QRegularExpression::escape(path), QRegularExpression::escape(reason))));
    }
    // The message box the next export opens, as it was shown, then closed.
    struct ShownBox {
        // The box's text and its frame width, including the window frame, for the width check in
        // the long-name test.
        QString text;
        int width = 0;
    };
    // The zero-time shot runs once the export's modal box spins its event loop. If no modal box is
    // open at that moment, nothing is recorded. Accepting the box lets the export call return.
    void readMessageBoxWhenItOpens(ShownBox& shown) {
        QTimer::singleShot(0, this, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = {box->text(), box->frameGeometry().width()};
                box->accept();
            }
        });
    }

    // Exports by clicking the export key, whose object name is SaveHist.
    static void exportByKey(MainWindow& window) {
        QTest::mouseClick(window.findChild<QPushButton*>(u"SaveHist"_s), Qt::LeftButton);
    }
    // Reads the text of the message box the next export opens, and closes it.
    void readMessageBoxWhenItOpens(QString& shown) {
        QTimer::singleShot(0, this, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
    }
    // Exports through the menu action instead of the key. Both paths must write the same bytes.
    static void exportByMenu(MainWindow& window) {
        window.findChild<QAction*>(u"mnuSaveHistory"_s)->trigger();
    }

    // One temporary folder shared by the whole test case. Each test writes under a name of its
    // own, so the tests don't meet.
    QTemporaryDir folder;

    // Settings of the test's own, never the machine's; no test here writes them.
    UiTestFixture fixture;
    SettingsFile settings() const { return fixture.settings(); }

private Q_SLOTS:
    void initTestCase() {
        // The fixture is set up with Qt's translations installed, as the real-dialog tests below
        // expect Qt's own texts in Bulgarian.
        QVERIFY(fixture.setUp(UiTestFixture::QtTranslations::Install));
        QVERIFY(folder.isValid());
    }
    void cleanupTestCase() { fixture.tearDown(); }
    // Any warning fails the test, but the offscreen platform's note that it
    // cannot resize dialogs to their hints.
    void init() { failOnAnyWarningButSizeHints(); }

    void writesEveryLineWithLineEndsBeforeAndAfter_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("export_key") << false;
        QTest::newRow("menu_item") << true;
    }
    void writesEveryLineWithLineEndsBeforeAndAfter() {
        QFETCH(bool, byMenu);
        MainWindow window(settings());
        click(window, {Key::Digit2, Key::Add, Key::Digit3, Key::Equals});
        const QString path = folder.filePath(byMenu ? u"menu.TXT"_s : u"key.TXT"_s);
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        byMenu ? exportByMenu(window) : exportByKey(window);
        // One CRLF comes first, then every tape line followed by CRLF. Five lines give six CRLFs.
        QCOMPARE(contentOf(path), QByteArray("\r\n2\r\n+\r\n3\r\n=\r\n5\r\n"));
    }

    void emptyTapeWritesOneLineEnd() {
        MainWindow window(settings());
        const QString path = folder.filePath(u"empty.TXT"_s);
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        exportByKey(window);
        // An empty tape still gets the leading CRLF, and nothing else.
        QCOMPARE(contentOf(path), QByteArray("\r\n"));
    }

    void cancelWritesNothing() {
        MainWindow window(settings());
        click(window, {Key::Digit1});
        int asked = 0;
        // An empty name from the asker counts as a cancel. Each export asks once, so two exports
        // ask twice.
        window.setSaveFileNameAsker([&](QWidget*) {
            ++asked;
            return QString();
        });
        // Comparing the folder's listing before and after shows that a cancelled export leaves no
        // file behind.
        const auto before = QDir(folder.path()).entryList(QDir::Files);
        exportByKey(window);
        exportByKey(window);
        QCOMPARE(asked, 2);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
    }

    // The existing file is longer than the new history. Reading back exactly the new bytes shows
    // that nothing of the old tail is left.
    void replacesAnExistingFileAndKeepsANameWithoutExtension() {
        MainWindow window(settings());
        click(window, {Key::Digit9, Key::Add});
        const QString path = folder.filePath(u"history"_s);  // no extension: used as typed
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older and much longer history file\r\n");
        }
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        exportByKey(window);
        QCOMPARE(contentOf(path), QByteArray("\r\n9\r\n+\r\n"));
    }

    void exportsAVeryLongTapeWhole() {
        MainWindow window(settings());
        // Each pass adds two lines. 20,000 passes give 40,000 lines, more than a 16-bit index can
        // count.
        for (int i = 0; i < 20'000; ++i)
            click(window, {Key::Digit7, Key::Add});  // 40,000 lines: past any 16-bit index
        click(window, {Key::Digit1, Key::Equals});   // + 3 lines
        const QString path = folder.filePath(u"long.TXT"_s);
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        exportByKey(window);
        const QByteArray bytes = contentOf(path);
        // 40,003 tape lines each end with CRLF, plus the leading CRLF, gives 40,004.
        QCOMPARE(bytes.count("\r\n"), 40'003 + 1);
        QVERIFY(bytes.startsWith("\r\n7\r\n+\r\n7\r\n"));
        QVERIFY(bytes.endsWith("\r\n1\r\n=\r\n8\r\n"));
        // The selection sits on the last line, whose zero-based index is 40,002.
        QCOMPARE(window.calculator().tape().selectedIndex(), 40'002);
    }

    void followTimerTicksWhileTheDialogIsOpen() {
        MainWindow window(settings());
        click(window, {Key::Digit2, Key::Add, Key::Digit3, Key::Equals});
        auto* timer = window.findChild<QTimer*>(u"Timer1"_s);
        bool activeInDialog = false;
        std::string recordedInDialog;
        window.setSaveFileNameAsker([&](QWidget*) {
            const Calculator& calculator = window.calculator();
            activeInDialog = timer->isActive();
            (void)QTest::qWaitFor([&] { return calculator.tape().recordedIndex() == "4"; }, 2000);
            recordedInDialog = calculator.tape().recordedIndex();
            return QString();
        });
        exportByKey(window);
        QVERIFY(activeInDialog);
        QCOMPARE(recordedInDialog, std::string("4"));
        QCOMPARE(window.calculator().tape().selectedIndex(), 4);
        QCOMPARE(window.findChild<QAbstractItemView*>(u"List1"_s)->currentIndex().row(), 4);
    }

    // Opening a folder as the target fails with EISDIR. The message names the folder as the
    // reason, and the folder stays as it was.
    void unwritableTargetKeepsTheOldFileAndTellsTheUser() {
        MainWindow window(settings());
        click(window, {Key::Digit4});
        const QString path = folder.filePath(u"a-folder"_s);
        QVERIFY(QDir(folder.path()).mkpath(u"a-folder"_s));
        window.setSaveFileNameAsker([&](QWidget*) { return path; });

        QString shown;
        readMessageBoxWhenItOpens(shown);
        expectLogged(path, u"Is a directory"_s);
        exportByKey(window);
        QVERIFY2(shown.contains(u"не е записана"_s), qPrintable(shown));
        QVERIFY2(shown.contains(u"папка"_s), qPrintable(shown));
        QVERIFY(QFileInfo(path).isDir());
    }

    // The new history is longer than 8 bytes, so the write comes back short and is reported as
    // File too large. The old file is still read back whole. The size limit ends with the block,
    // before the checks.
    void writeCutShortKeepsTheOldFileWhole() {
        MainWindow window(settings());
        click(window, {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Add, Key::Digit5,
                       Key::Equals});
        const QString path = folder.filePath(u"cut-short.TXT"_s);
        const QByteArray old = "\r\nthe old history\r\n";
        QVERIFY(putFile(path, old));
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        QString shown;
        readMessageBoxWhenItOpens(shown);
        // The limit is 8 bytes: the leading CRLF and "1234" with its CRLF fill it exactly, and the
        // rest would go past it.
        expectLogged(path, u"File too large"_s);
        {
            // A file size limit stops the write part way, as a full disk would.
            FileSizeLimit limit(8);
            exportByKey(window);
        }
        QCOMPARE(contentOf(path), old);
        QVERIFY2(shown.contains(u"не е записана"_s), qPrintable(shown));
        QVERIFY2(shown.contains(u"по-голям от позволеното"_s), qPrintable(shown));
    }

    void failedSyncKeepsTheOldFileAndTellsTheUser() {
        MainWindow window(settings());
        click(window, {Key::Digit6, Key::Add});
        const QString path = folder.filePath(u"unconfirmed.TXT"_s);
        const QByteArray old = "\r\nthe old history\r\n";
        QVERIFY(putFile(path, old));
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        QString shown;
        readMessageBoxWhenItOpens(shown);
        expectLogged(path, u"Input/output error"_s);
        {
            // fdatasync fails with EIO while failingSync lives. A non-zero refused() count proves
            // the export did try to sync the data.
            FailingSync failingSync;
            exportByKey(window);
            QVERIFY(failingSync.refused() > 0);
        }
        // The sync failure must leave the old content in place, not the new history.
        QCOMPARE(contentOf(path), old);
        QVERIFY2(shown.contains(u"не е записана"_s), qPrintable(shown));
        QVERIFY2(shown.contains(u"Дискът не потвърди записа"_s), qPrintable(shown));
    }

    // A pipe or a device keeps what it is, for root too (root exporting to
    // /dev/null once replaced the device with a file), and the user is told.
    void noRegularFileIsLeftAsItIs_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughSymlink");
        QTest::newRow("fifo") << "fifo" << false;
        QTest::newRow("symlink_to_fifo") << "fifo" << true;
        QTest::newRow("device") << "device" << false;
    }
    // Each row gets its own temporary folder. In the symlink rows, the name the user picks is a
    // link to the special file.
    void noRegularFileIsLeftAsItIs() {
        QFETCH(QString, kind);
        QFETCH(bool, throughSymlink);
        MainWindow window(settings());
        click(window, {Key::Digit4, Key::Add});
        QTemporaryDir here;
        const QString path = here.filePath(u"history.TXT"_s);
        const QString made = throughSymlink ? here.filePath(u"pipe"_s) : path;
        const SpecialFile special = makeSpecialFile(kind, made);
        // Making a device node needs root, so without it the row is skipped instead of failing.
        if (special == SpecialFile::NeedsRoot)
            QSKIP("making a device node needs root");
        QCOMPARE(special, SpecialFile::Made);
        if (throughSymlink)
            QVERIFY(QFile::link(made, path));
        window.setSaveFileNameAsker([&](QWidget*) { return path; });

        QString shown;
        readMessageBoxWhenItOpens(shown);
        expectLogged(path, u"not a regular file"_s);
        exportByKey(window);

        QVERIFY2(shown.contains(u"не е записана"_s), qPrintable(shown));
        QVERIFY2(shown.contains(u"не на обикновен файл"_s), qPrintable(shown));
        // After the export, the special file is still of its kind, and the chosen name is still a
        // link or not, as it was made.
        QCOMPARE(specialFileKindOf(made), kind);
        QCOMPARE(QFileInfo(path).isSymLink(), throughSymlink);
    }

    void missingFolderWritesNothingAndSaysWhy() {
        MainWindow window(settings());
        click(window, {Key::Digit4, Key::Add});
        // The parent folder doesn't exist, so opening fails with ENOENT. No file and no folder may
        // be made.
        const QString path = folder.filePath(u"missing-folder/history.TXT"_s);
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        QString shown;
        readMessageBoxWhenItOpens(shown);
        expectLogged(path, u"No such file or directory"_s);
        exportByKey(window);
        QVERIFY(!QFile::exists(path));
        QVERIFY2(shown.contains(u"Папката не съществува"_s), qPrintable(shown));
    }

    // A name longer than the system allows (it counts bytes: a Cyrillic letter
    // is two) gets its own reason, in a box that stays narrow: the name is
    // shortened in the middle, its folder and its end still shown.
    void tooLongNameSaysSoInANarrowBox_data() {
        QTest::addColumn<QString>("name");
        // 296 letters plus ".TXT" is 300 bytes, over the usual 255-byte name limit.
        QTest::newRow("300_latin_letters") << QString(296, u'a') + u".TXT"_s;
        // 146 letters, two UTF-8 bytes each, make 292 bytes, even though the character count is
        // under 255.
        QTest::newRow("146_cyrillic_letters") << QString(142, u'ж') + u"Край"_s;
    }
    void tooLongNameSaysSoInANarrowBox() {
        QFETCH(QString, name);
        MainWindow window(settings());
        window.show();
        click(window, {Key::Digit4, Key::Add});
        const QString path = folder.filePath(name);
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        ShownBox shown;
        readMessageBoxWhenItOpens(shown);
        expectLogged(path, u"File name too long"_s);

        exportByKey(window);

        QVERIFY2(shown.text.contains(u"Името е твърде дълго"_s), qPrintable(shown.text));
        // The shortened name keeps the start of the folder, here its first 8 characters after the
        // opening quote, and the name's last 4 characters before the closing quote, with an
        // ellipsis between them.
        QVERIFY2(shown.text.contains(u"„"_s + folder.path().left(8)), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(name.right(4) + u"“"_s), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(u'…'), qPrintable(shown.text));
        const int screenWidth = window.screen()->availableGeometry().width();
        // The box may be at most half the available screen width plus 40 pixels.
        QVERIFY2(shown.width <= screenWidth / 2 + 40,
                 qPrintable(u"box %1 px, screen %2 px"_s.arg(shown.width).arg(screenWidth)));
    }

    // Qt's dialog greys out its save button for a name of over 255 letters, and
    // lets 128 or more Cyrillic letters through to fail; either way a line
    // below the name box says why, while the name is too long.
    void realDialogSaysWhenTheNameIsTooLong_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("tooLong");
        // 255 Latin letters are 255 bytes, which still fits. 256 don't.
        QTest::newRow("255_latin_letters") << QString(255, u'a') << false;
        QTest::newRow("256_latin_letters") << QString(256, u'a') << true;
        // 127 Cyrillic letters are 254 bytes, which fits. 146 are 292 bytes, which doesn't.
        QTest::newRow("127_cyrillic_letters") << QString(127, u'ж') << false;
        QTest::newRow("146_cyrillic_letters") << QString(146, u'ж') << true;
        // Only the last part of the typed text counts as the name, so a 300-letter folder part
        // before a short name shows no hint.
        QTest::newRow("long_folder_short_name") << QString(300, u'a') + u"/кратко"_s << false;
    }
    void realDialogSaysWhenTheNameIsTooLong() {
        QFETCH(QString, typed);
        QFETCH(bool, tooLong);
        MainWindow window(settings());
        // hintShown starts opposite to the expected value, so the comparison fails if the dialog
        // callback never runs.
        bool hintShown = !tooLong;
        QString hintText;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setDirectory(folder.path());
            auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            auto* hint = dialog->findChild<QLabel*>(u"nameTooLongHint"_s);
            QVERIFY(name && hint);
            QVERIFY(!hint->isVisible());
            // Typing the name shows or hides the hint at once. Replacing it with a short name must
            // hide it again.
            name->setText(typed);
            hintShown = hint->isVisible();
            hintText = hint->text();
            name->clear();
            name->setText(u"кратко"_s);
            QVERIFY(!hint->isVisible());
            // Rejecting the dialog cancels the export, so nothing is written.
            dialog->reject();
        });
        exportByKey(window);
        QCOMPARE(hintShown, tooLong);
        // The hint's text is checked on every row, so it must be set even while the hint is
        // hidden.
        QVERIFY2(hintText.contains(u"Името е твърде дълго"_s), qPrintable(hintText));
    }

    // The dialog's columns speak Bulgarian whatever the system's locale (this
    // test runs under C): a folder's type, a file's type, dates and sizes.
    void realDialogWritesTypesDatesAndSizesInBulgarian() {
        MainWindow window(settings());
        QTemporaryDir listed;
        QVERIFY(QDir(listed.path()).mkdir(u"папка"_s));
        // 1536 bytes is 1.5 KiB, which the size column must write with a decimal comma as "1,50
        // KiB".
        QVERIFY(putFile(listed.filePath(u"история.TXT"_s), QByteArray(1536, 'x')));
        {
            QFile file(listed.filePath(u"история.TXT"_s));
            // The file is opened for append, leaving its bytes as they are, because setting the
            // modification time needs an open file.
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(19, 18, 32)),
                                     QFileDevice::FileModificationTime));
        }
        QMap<QString, QStringList> rows;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setDirectory(listed.path());
            auto* view = dialog->findChild<QTreeView*>(u"treeView"_s);
            QVERIFY(view);
            const QAbstractItemModel* model = view->model();
            // The dialog's model fills its rows asynchronously, so the count is waited for.
            QTRY_COMPARE(model->rowCount(view->rootIndex()), 2);
            for (int row = 0; row < 2; ++row) {
                QStringList columns;
                // Columns 1 to 3 hold the size, the type and the date. Column 0, the name, keys
                // the map.
                for (int column = 1; column < 4; ++column)
                    columns << model->index(row, column, view->rootIndex()).data().toString();
                rows[model->index(row, 0, view->rootIndex()).data().toString()] = columns;
            }
            dialog->reject();
        });
        exportByKey(window);
        // For the folder row, the folder has no size, so its type is read at index 1.
        QCOMPARE(rows.value(u"папка"_s).value(1), u"Папка"_s);
        const QStringList file = rows.value(u"история.TXT"_s);
        QCOMPARE(file.mid(0, 2), (QStringList{u"1,50 KiB"_s, u"Файл TXT"_s}));
        // Bulgarian short dates read day, month, year and "г.", then the time on a 24-hour
        // clock; the spaces and a trailing "ч." are the locale data's to choose, and they
        // differ between Qt's releases ("13.12.26 г. 19:18 ч.", or "13.12.26 г. 19:18" with
        // a narrow no-break space).
        const QRegularExpression bulgarianShortDate(
            uR"(^13\.12\.26[\s\x{00A0}\x{202F}]*г\.[\s\x{00A0}\x{202F}]+19:18([\s\x{00A0}\x{202F}]+ч\.)?$)"_s);
        QVERIFY2(bulgarianShortDate.match(file.value(2)).hasMatch(), qPrintable(file.value(2)));
    }

    void realDialogListsTextFilesOfEitherCase() {
        MainWindow window(settings());
        QTemporaryDir listed;
        // The TXT filter must list both cases of the extension and leave out other.dat, which
        // makes 2 rows.
        for (const char* name : {"upper.TXT", "lower.txt", "other.dat"}) {
            QFile file(listed.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QStringList shown;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setDirectory(listed.path());
            auto* view = dialog->findChild<QAbstractItemView*>(u"listView"_s);
            QVERIFY(view);
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
            for (int row = 0; row < 2; ++row)
                shown << view->model()->index(row, 0, view->rootIndex()).data().toString();
            dialog->reject();
        });
        exportByKey(window);
        // The order in which the view lists the files doesn't matter, so the names are sorted
        // before the comparison.
        shown.sort();
        QCOMPARE(shown, (QStringList{u"lower.txt"_s, u"upper.TXT"_s}));
    }

    void realDialogSavesUnderTheTypedName() {
        MainWindow window(settings());
        click(window, {Key::Digit8, Key::Multiply});
        const QString path = folder.filePath(u"typed-name"_s);
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QString(u"CommonDialog2"_s));
            // The filter is the only one offered. With no default suffix, a name typed without an
            // extension is saved as typed.
            QCOMPARE(dialog->nameFilters(), QStringList{u"Text files (*.TXT)"_s});
            QCOMPARE(dialog->defaultSuffix(), QString());
            auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            QVERIFY(name);
            QCOMPARE(name->text(), QString());
            // A full path typed in the name box saves to that path, whatever folder the dialog
            // shows.
            name->setText(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        exportByKey(window);
        QCOMPARE(contentOf(path), QByteArray("\r\n8\r\n*\r\n"));
    }

    // Qt's dialog keeps its history in a settings file of its own, written
    // when the dialog goes (and a lock file beside it); the program writes
    // nothing but its own files.
    void realDialogWritesNoSettingsOfItsOwn() {
        // Qt's own files are removed first, so their absence afterwards shows that this export did
        // not write them.
        const QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        const QStringList qtFiles{u"QtProject.conf"_s, u"QtProject.conf.lock"_s};
        for (const QString& name : qtFiles)
            QFile::remove(config.filePath(name));
        MainWindow window(settings());
        click(window, {Key::Digit8, Key::Multiply});
        const QString path = folder.filePath(u"history.txt"_s);
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            QVERIFY(name);
            name->setText(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        exportByKey(window);
        QCOMPARE(contentOf(path), QByteArray("\r\n8\r\n*\r\n"));
        for (const QString& name : qtFiles)
            QVERIFY2(!QFile::exists(config.filePath(name)), qPrintable(config.filePath(name)));
    }
};

// The system's locale is C here, whatever the machine's: the dialog must not
// follow it into English.
int main(int argc, char** argv) {
    // LC_ALL is set before QApplication is created, because Qt reads the system locale from the
    // environment when the application starts.
    qputenv("LC_ALL", "C");
    QApplication application(argc, argv);
    TestHistoryExport test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_history_export.moc"
