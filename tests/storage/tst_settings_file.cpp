// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "settings/settings_reader.h"
#include "settings/show_settings.h"
#include "storage/settings_file.h"
#include "support/odd_files.h"
#include "support/settings_folders.h"
#include "support/warnings.h"
#include "support/write_faults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray exampleBytes("\"255\"\r\n\"16777215\"\r\n\"0\"\r\n\"12632256\"\r\n");
const QByteArray otherBytes("\"65280\"\r\n\"0\"\r\n\"16777215\"\r\n\"8421504\"\r\n");

ColourSettings settingsOf(const QByteArray& bytes) {
    return readSettings(bytes.toStdString());
}

template <std::size_t N>
QByteArray raw(const char (&bytes)[N]) {
    return QByteArray(bytes, N - 1);
}

// The warning of a write that failed for good, naming the file and the reason.
void expectNotSavedLogged(const QString& path, const QString& reason) {
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(u"^the colour settings were not saved: cannot write \"%1\": %2$"_s.arg(
            QRegularExpression::escape(path), QRegularExpression::escape(reason))));
}

}  // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnAnyWarning(); }

    void readsFileBesideProgram_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("expected");  // as written back

        QTest::newRow("written_form") << true << exampleBytes << exampleBytes;
        QTest::newRow("byte_order_mark") << true << "\xEF\xBB\xBF" + exampleBytes << exampleBytes;
        QTest::newRow("unquoted_one_line")
            << true << QByteArray("255,16777215,0,12632256\n") << exampleBytes;
        QTest::newRow("lines_after_fourth") << true << exampleBytes + "\"1\"\r\n\"2\"\r\n"
                                            << exampleBytes;
        QTest::newRow("missing_file") << false << QByteArray() << QByteArray();
        QTest::newRow("empty_file") << true << QByteArray() << QByteArray();
        QTest::newRow("three_fields") << true << QByteArray("\"1\"\r\n\"2\"\r\n\"3\"\r\n")
                                      << QByteArray("\"1\"\r\n\"2\"\r\n\"3\"\r\n");
        QTest::newRow("not_numbers") << true << QByteArray("red\ngreen\n-5\n1e3\n")
                                     << QByteArray("\"red\"\r\n\"green\"\r\n\"-5\"\r\n\"1e3\"\r\n");
        QTest::newRow("out_of_range")
            << true << QByteArray("16777216\n4294967295\n1\n2\n")
            << QByteArray("\"16777216\"\r\n\"4294967295\"\r\n\"1\"\r\n\"2\"\r\n");
        QTest::newRow("binary_garbage")
            << true << raw("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\x02,")
            << raw("\"\x89PNG\"\r\n\"\x1a\"\r\n\"\0\0\0\"\r\n\"IHDR\x01\x02\"\r\n");
        // A file of exactly as many bytes as the reader reads is read whole,
        // whether its last field ends in a quote or with the file.
        const int bound = int(maxSettingsReadBytes);
        const QByteArray redLine = "\"" + QByteArray(bound / 4 - 7, '0') + "255\"\r\n";
        QTest::newRow("four_quoted_fields_fill_the_bound")
            << true << redLine.repeated(4) << redLine.repeated(4);
        const QByteArray oneLine = "255,255,255," + QByteArray(bound - 15, '0') + "255";
        QTest::newRow("last_field_ends_with_the_file_at_the_bound") << true << oneLine << oneLine;
        // Far beyond what the reader looks at, the fields count as missing.
        QTest::newRow("fields_past_the_bound")
            << true << QByteArray(int(maxSettingsReadBytes), '\n') + exampleBytes << QByteArray();
    }

    void readsFileBesideProgram() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, expected);
        Folders folders;
        if (exists)
            QVERIFY(putFile(folders.programFile(), content));

        const ColourSettings settings = folders.file().read();

        QCOMPARE(show(settings), show(settingsOf(expected)));
        // Reading never writes: no file appears, none changes.
        QCOMPARE(QFile::exists(folders.programFile()), exists);
        QVERIFY(!QFile::exists(folders.user));
        if (exists)
            QCOMPARE(contentOf(folders.programFile()), content);
    }

    // A pipe named NMR.dat would block a reader until someone writes to it;
    // the window must open anyway.
    void pipeInPlaceOfFileIsNotRead() {
        Folders folders;
        QCOMPARE(makeSpecialFile(u"fifo"_s, folders.programFile()), SpecialFile::Made);
        QCOMPARE(show(folders.file().read()), show(ColourSettings{}));
    }

    void writesBesideProgram() {
        Folders folders;
        QVERIFY(putFile(folders.programFile(), otherBytes + "\"extra line\"\r\n"));

        const SettingsWriteResult result = folders.file().write(settingsOf(exampleBytes));

        QVERIFY(result);
        QCOMPARE(result.outcome, SettingsWriteOutcome::BesideProgram);
        QCOMPARE(result.path, folders.programFile());
        QCOMPARE(contentOf(folders.programFile()), exampleBytes);
        QCOMPARE(QDir(folders.program).entryList(QDir::Files), QStringList{u"NMR.dat"_s});
        QVERIFY(!QFile::exists(folders.user));
        QCOMPARE(show(folders.file().read()), show(settingsOf(exampleBytes)));
    }

    // An installed program's folder cannot be written: the settings go to the
    // per-user folder, and the next start reads them from there, not the
    // delivered file beside the program.
    void unwritableProgramFolderWritesForUser_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read_only_folder") << true;
        QTest::newRow("folder_that_cannot_exist") << false;
    }

    void unwritableProgramFolderWritesForUser() {
        QFETCH(bool, readOnlyFolder);
        Folders folders;
        auto makeWritable = qScopeGuard([&] {
            QFile::setPermissions(folders.program,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (readOnlyFolder) {
            QVERIFY(putFile(folders.programFile(), otherBytes));
            QVERIFY(QFile::setPermissions(folders.program, QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(QDir(folders.program).filePath(u"probe"_s));
            if (probe.open(QIODevice::WriteOnly))
                QSKIP("running with rights that ignore folder permissions (root)");
        } else {
            folders.program = folders.underAFile(u"program"_s);
        }
        // The file refused and the system's reason are logged.
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression(u"^cannot write \"%1\" \\(%2\\)"_s.arg(
                                 QRegularExpression::escape(folders.programFile()),
                                 readOnlyFolder ? u"Permission denied"_s : u"Not a directory"_s)));

        const SettingsWriteResult result = folders.file().write(settingsOf(exampleBytes));

        QVERIFY2(result, qPrintable(result.error));
        QCOMPARE(result.outcome, SettingsWriteOutcome::ForUser);
        QCOMPARE(result.path, folders.userFile());
        QCOMPARE(contentOf(folders.userFile()), exampleBytes);
        if (readOnlyFolder)
            QCOMPARE(contentOf(folders.programFile()), otherBytes);
        QCOMPARE(show(folders.file().read()), show(settingsOf(exampleBytes)));
    }

    // Once the per-user file exists it is the one read at opening, so later
    // writes keep it current even where the program's folder is writable.
    void perUserFileWinsOnceItExists() {
        Folders folders;
        QVERIFY(putFile(folders.programFile(), otherBytes));
        QVERIFY(QDir().mkpath(folders.user));
        QVERIFY(putFile(folders.userFile(), exampleBytes));
        QCOMPARE(show(folders.file().read()), show(settingsOf(exampleBytes)));

        ColourSettings changed = settingsOf(exampleBytes);
        changed.setColour(SettingsField::FieldText, 128);
        const SettingsWriteResult result = folders.file().write(changed);

        QCOMPARE(result.outcome, SettingsWriteOutcome::ForUser);
        QCOMPARE(contentOf(folders.programFile()), otherBytes);
        QCOMPARE(show(folders.file().read()), show(changed));
    }

    // The first write for the user makes the per-user folder and the folders
    // above it that are missing; each is a name in its parent, so each folder
    // made and the one it was made in are synced, lest a power cut take the
    // folder, and the colours in it, away.
    void madeFoldersAreSyncedWithTheirParents() {
        Folders folders;
        folders.program = folders.underAFile(u"program"_s);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(u"^cannot write "_s));
        const QString root = QFileInfo(folders.root.path()).canonicalFilePath();
        QStringList synced;
        SettingsWriteResult result;
        {
            FolderSyncWatch watch([&](const std::string& folder) {
                synced << QFile::decodeName(QByteArray::fromStdString(folder));
            });
            result = folders.file().write(settingsOf(exampleBytes));
        }

        QVERIFY2(result, qPrintable(result.error));
        QCOMPARE(result.outcome, SettingsWriteOutcome::ForUser);
        synced.removeDuplicates();
        synced.sort();
        QCOMPARE(synced, (QStringList{root, root + u"/home"_s, root + u"/home/config"_s,
                                      root + u"/home/config/numira"_s}));
    }

    void neitherFolderWritableReportsFailure() {
        Folders folders;
        folders.program = folders.underAFile(u"program"_s);
        folders.user = folders.underAFile(u"user"_s);

        expectNotSavedLogged(folders.userFile(), u"Not a directory"_s);
        const SettingsWriteResult result = folders.file().write(settingsOf(exampleBytes));

        QVERIFY(!result);
        QCOMPARE(result.outcome, SettingsWriteOutcome::Failed);
        QVERIFY(!result.error.isEmpty());
    }

    // A write that fails part-way (a full disk, a file size limit) leaves the
    // old file whole and no half-written file behind. The size limit stops
    // root as well as anyone.
    void failedWriteLeavesOldFileWhole() {
        Folders folders;
        QVERIFY(putFile(folders.programFile(), otherBytes));

        SettingsWriteResult result;
        expectNotSavedLogged(folders.userFile(), u"File too large"_s);
        {
            FileSizeLimit limit(8);
            result = folders.file().write(settingsOf(exampleBytes));
        }

        QVERIFY(!result);
        QCOMPARE(contentOf(folders.programFile()), otherBytes);
        QCOMPARE(QDir(folders.program).entryList(QDir::Files), QStringList{u"NMR.dat"_s});
        QVERIFY(!QFile::exists(folders.userFile()));
        QCOMPARE(show(folders.file().read()), show(settingsOf(otherBytes)));
    }

    // The disk does not confirm the bytes: no write counts as done.
    void failedSyncReportsFailure() {
        Folders folders;
        QVERIFY(putFile(folders.programFile(), otherBytes));
        SettingsWriteResult result;
        expectNotSavedLogged(folders.userFile(), u"Input/output error"_s);
        {
            FailingSync failingSync;
            result = folders.file().write(settingsOf(exampleBytes));
            QVERIFY(failingSync.refused() > 0);
        }
        QVERIFY(!result);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(contentOf(folders.programFile()), otherBytes);
        QVERIFY(!QFile::exists(folders.userFile()));
    }

    // An NMR.dat beside the program that is no regular file, or a symlink to
    // one, is left as it is: the settings go to the per-user file, as when
    // the program's folder cannot be written.
    void noRegularFileBesideProgramWritesForUser_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughSymlink");
        QTest::newRow("fifo") << "fifo" << false;
        QTest::newRow("symlink_to_fifo") << "fifo" << true;
        QTest::newRow("device") << "device" << false;
        QTest::newRow("symlink_to_device") << "device" << true;
    }
    void noRegularFileBesideProgramWritesForUser() {
        QFETCH(QString, kind);
        QFETCH(bool, throughSymlink);
        Folders folders;
        const QString made =
            throughSymlink ? folders.root.filePath(u"special"_s) : folders.programFile();
        const SpecialFile special = makeSpecialFile(kind, made);
        if (special == SpecialFile::NeedsRoot)
            QSKIP("making a device node needs root");
        QCOMPARE(special, SpecialFile::Made);
        if (throughSymlink)
            QVERIFY(QFile::link(made, folders.programFile()));

        const SettingsWriteResult result = folders.file().write(settingsOf(exampleBytes));

        QVERIFY2(result, qPrintable(result.error));
        QCOMPARE(result.outcome, SettingsWriteOutcome::ForUser);
        QCOMPARE(contentOf(folders.userFile()), exampleBytes);
        QCOMPARE(specialFileKindOf(made), kind);
        QCOMPARE(show(folders.file().read()), show(settingsOf(exampleBytes)));
    }

    // Files beside NMR.dat are the user's, whatever their names and age: a
    // backup made by hand stays where it is through every write.
    void writeLeavesTheUsersOtherFilesAlone() {
        Folders folders;
        QVERIFY(putFile(folders.programFile(), otherBytes));
        const QStringList others{u"NMR.dat.backup"_s, u"NMR.dat.orig01"_s, u"NMR.dat.q7Rk2P"_s};
        for (const QString& name : others) {
            QFile file(QDir(folders.program).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(otherBytes);
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        }

        QVERIFY(folders.file().write(settingsOf(exampleBytes)));

        QStringList left = QDir(folders.program).entryList(QDir::Files);
        left.sort();
        QCOMPARE(left, QStringList{u"NMR.dat"_s} + others);
        QCOMPARE(contentOf(folders.programFile()), exampleBytes);
    }

    // What the user meets as "Цветовете не са запазени", or as colours kept
    // elsewhere, a maintainer finds in the log: the file and the system's reason.
    void writesThatFailAreLogged_data() {
        QTest::addColumn<bool>("userFolderWritable");
        QTest::newRow("program_folder_refused_user_folder_written") << true;
        QTest::newRow("neither_folder_writable") << false;
    }
    void writesThatFailAreLogged() {
        QFETCH(bool, userFolderWritable);
        Folders folders;
        folders.program = folders.underAFile(u"program"_s);
        if (!userFolderWritable)
            folders.user = folders.underAFile(u"user"_s);

        const QString program = QRegularExpression::escape(folders.programFile());
        const QString user = QRegularExpression::escape(folders.userFile());
        QTest::ignoreMessage(
            QtInfoMsg,
            QRegularExpression(
                u"^cannot write \"%1\" \\(Not a directory\\); writing \"%2\" instead$"_s.arg(
                    program, user)));
        if (!userFolderWritable)
            expectNotSavedLogged(folders.userFile(), u"Not a directory"_s);

        const SettingsWriteResult result = folders.file().write(settingsOf(exampleBytes));

        QCOMPARE(bool(result), userFolderWritable);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
