// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "support/files.h"
#include "support/special_files.h"
#include "support/warnings.h"
#include "support/write_faults.h"
#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

// The history export, driven from the export key and the menu, with the save
// dialog answered by the test.
class TestHistoryExport : public QObject {
    Q_OBJECT

    static void press(MainWindow& window, std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            QTest::mouseClick(window.findChild<QPushButton*>(QString::fromLatin1(key)),
                              Qt::LeftButton);
    }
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
    static void exportByMenu(MainWindow& window) {
        window.findChild<QAction*>(u"mnuSaveHistory"_s)->trigger();
    }

    QTemporaryDir folder;

private Q_SLOTS:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
        QVERIFY(folder.isValid());
    }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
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
        MainWindow window;
        press(window, {"c2", "Command4", "c3", "cr"});
        const QString path = folder.filePath(byMenu ? u"menu.TXT"_s : u"key.TXT"_s);
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        byMenu ? exportByMenu(window) : exportByKey(window);
        QCOMPARE(contentOf(path), QByteArray("\r\n2\r\n+\r\n3\r\n=\r\n5\r\n"));
    }

    void emptyTapeWritesOneLineEnd() {
        MainWindow window;
        const QString path = folder.filePath(u"empty.TXT"_s);
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        exportByKey(window);
        QCOMPARE(contentOf(path), QByteArray("\r\n"));
    }

    void cancelWritesNothing() {
        MainWindow window;
        press(window, {"c1"});
        int asked = 0;
        window.setSaveFileNameAsker([&](QWidget*) {
            ++asked;
            return QString();
        });
        const auto before = QDir(folder.path()).entryList(QDir::Files);
        exportByKey(window);
        exportByKey(window);
        QCOMPARE(asked, 2);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
    }

    void replacesAnExistingFileAndKeepsANameWithoutExtension() {
        MainWindow window;
        press(window, {"c9", "Command4"});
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
        MainWindow window;
        for (int i = 0; i < 20'000; ++i)
            press(window, {"c7", "Command4"});  // 40,000 lines: past any 16-bit index
        press(window, {"c1", "cr"});            // + 3 lines
        const QString path = folder.filePath(u"long.TXT"_s);
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        exportByKey(window);
        const QByteArray bytes = contentOf(path);
        QCOMPARE(bytes.count("\r\n"), 40'003 + 1);
        QVERIFY(bytes.startsWith("\r\n7\r\n+\r\n7\r\n"));
        QVERIFY(bytes.endsWith("\r\n1\r\n=\r\n8\r\n"));
        QCOMPARE(window.calculatorState().tape().selectedIndex(), 40'002);
    }

    void followTimerTicksWhileTheDialogIsOpen() {
        MainWindow window;
        press(window, {"c2", "Command4", "c3", "cr"});
        auto* timer = window.findChild<QTimer*>(u"Timer1"_s);
        bool activeInDialog = false;
        std::string recordedInDialog;
        window.setSaveFileNameAsker([&](QWidget*) {
            const Calculator& calculator = window.calculatorState();
            activeInDialog = timer->isActive();
            (void)QTest::qWaitFor([&] { return calculator.tape().recordedIndex() == "4"; }, 2000);
            recordedInDialog = calculator.tape().recordedIndex();
            return QString();
        });
        exportByKey(window);
        QVERIFY(activeInDialog);
        QCOMPARE(recordedInDialog, std::string("4"));
        QCOMPARE(window.calculatorState().tape().selectedIndex(), 4);
        QCOMPARE(window.findChild<QAbstractItemView*>(u"List1"_s)->currentIndex().row(), 4);
    }

    void unwritableTargetKeepsTheOldFileAndTellsTheUser() {
        MainWindow window;
        press(window, {"c4"});
        const QString path = folder.filePath(u"a-folder"_s);
        QVERIFY(QDir(folder.path()).mkpath(u"a-folder"_s));
        window.setSaveFileNameAsker([&](QWidget*) { return path; });

        QString shown;
        readMessageBoxWhenItOpens(shown);
        exportByKey(window);
        QVERIFY2(shown.contains(u"не е записана"_s), qPrintable(shown));
        QVERIFY2(shown.contains(u"папка"_s), qPrintable(shown));
        QVERIFY(QFileInfo(path).isDir());
    }

    void writeCutShortKeepsTheOldFileWhole() {
        MainWindow window;
        press(window, {"c1", "c2", "c3", "c4", "Command4", "c5", "cr"});
        const QString path = folder.filePath(u"cut-short.TXT"_s);
        const QByteArray old = "\r\nthe old history\r\n";
        QVERIFY(putFile(path, old));
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        QString shown;
        readMessageBoxWhenItOpens(shown);
        {
            // A file size limit stops the write part way, as a full disk would.
            FileSizeLimit limit(8);
            exportByKey(window);
        }
        QCOMPARE(contentOf(path), old);
        QVERIFY2(shown.contains(u"не е записана"_s), qPrintable(shown));
    }

    void failedSyncKeepsTheOldFileAndTellsTheUser() {
        MainWindow window;
        press(window, {"c6", "Command4"});
        const QString path = folder.filePath(u"unconfirmed.TXT"_s);
        const QByteArray old = "\r\nthe old history\r\n";
        QVERIFY(putFile(path, old));
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        QString shown;
        readMessageBoxWhenItOpens(shown);
        {
            FailingSync failingSync;
            exportByKey(window);
            QVERIFY(failingSync.refused() > 0);
        }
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
    void noRegularFileIsLeftAsItIs() {
        QFETCH(QString, kind);
        QFETCH(bool, throughSymlink);
        MainWindow window;
        press(window, {"c4", "Command4"});
        QTemporaryDir here;
        const QString path = here.filePath(u"history.TXT"_s);
        const QString made = throughSymlink ? here.filePath(u"pipe"_s) : path;
        const SpecialFile special = makeSpecialFile(kind, made);
        if (special == SpecialFile::NeedsRoot)
            QSKIP("making a device node needs root");
        QCOMPARE(special, SpecialFile::Made);
        if (throughSymlink)
            QVERIFY(QFile::link(made, path));
        window.setSaveFileNameAsker([&](QWidget*) { return path; });

        QString shown;
        readMessageBoxWhenItOpens(shown);
        exportByKey(window);

        QVERIFY2(shown.contains(u"не е записана"_s), qPrintable(shown));
        QVERIFY2(shown.contains(u"не на обикновен файл"_s), qPrintable(shown));
        QCOMPARE(specialFileKindOf(made), kind);
        QCOMPARE(QFileInfo(path).isSymLink(), throughSymlink);
    }

    void missingFolderWritesNothingAndSaysWhy() {
        MainWindow window;
        press(window, {"c4", "Command4"});
        const QString path = folder.filePath(u"missing-folder/history.TXT"_s);
        window.setSaveFileNameAsker([&](QWidget*) { return path; });
        QString shown;
        readMessageBoxWhenItOpens(shown);
        exportByKey(window);
        QVERIFY(!QFile::exists(path));
        QVERIFY2(shown.contains(u"Папката не съществува"_s), qPrintable(shown));
    }

    void realDialogListsTextFilesOfEitherCase() {
        MainWindow window;
        QTemporaryDir listed;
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
        shown.sort();
        QCOMPARE(shown, (QStringList{u"lower.txt"_s, u"upper.TXT"_s}));
    }

    void realDialogSavesUnderTheTypedName() {
        MainWindow window;
        press(window, {"c8", "Command1"});
        const QString path = folder.filePath(u"typed-name"_s);
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QString(u"CommonDialog2"_s));
            QCOMPARE(dialog->nameFilters(), QStringList{u"Text files (*.TXT)"_s});
            QCOMPARE(dialog->defaultSuffix(), QString());
            auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            QVERIFY(name);
            QCOMPARE(name->text(), QString());
            name->setText(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        exportByKey(window);
        QCOMPARE(contentOf(path), QByteArray("\r\n8\r\n*\r\n"));
    }
};

QTEST_MAIN(TestHistoryExport)
#include "tst_history_export.moc"
