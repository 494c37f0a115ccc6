// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "storage/atomic_write.h"
#include "support/files.h"
#include "support/warnings.h"
#include "support/write_faults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

using namespace Qt::StringLiterals;

namespace {

const QByteArray oldBytes("the old file, which must stay whole\n");

mode_t modeOf(const QString& path) {
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

// What kind of file a name is, with or without following a symlink.
QString kindOf(const QString& path, bool follow = true) {
    struct stat status = {};
    const QByteArray name = QFile::encodeName(path);
    if ((follow ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
        return u"missing"_s;
    switch (status.st_mode & S_IFMT) {
        case S_IFREG:
            return u"file"_s;
        case S_IFDIR:
            return u"folder"_s;
        case S_IFIFO:
            return u"fifo"_s;
        case S_IFSOCK:
            return u"socket"_s;
        case S_IFCHR:
            return u"character device"_s;
        case S_IFLNK:
            return u"symlink"_s;
        default:
            return u"other"_s;
    }
}

bool isRoot() {
    return ::geteuid() == 0;
}

// A socket bound to a name in the file system; closing it leaves the name.
bool makeSocket(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

}  // namespace

class TestAtomicWrite : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString target;

private Q_SLOTS:
    void init() {
        failOnAnyWarning();
        QVERIFY(folder.isValid());
        target = folder.filePath(u"NMR.dat"_s);
    }
    void cleanup() {
        // Each case starts in an empty folder.
        QDir dir(folder.path());
        for (const QString& name :
             dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QString path = dir.filePath(name);
            if (kindOf(path, false) == u"folder"_s)
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }

    void writesTheGivenPartsInOrder() {
        QVERIFY(putFile(target, oldBytes));
        const std::string big(200'000, 'x');
        const AtomicWriteResult result = writeFileAtomically(target, {"\r\n1", big, "\r\n"});
        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(contentOf(target), "\r\n1" + QByteArray::fromStdString(big) + "\r\n");
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"NMR.dat"_s});
    }

    void keepsThePermissionBits_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner_only") << 0600;
        QTest::newRow("group_readable") << 0640;
        // Qt's own save file lost these: it adds the owner's write bit and
        // drops the set-group-id bit.
        QTest::newRow("read_only") << 0444;
        QTest::newRow("set_group_id") << 02750;
    }
    void keepsThePermissionBits() {
        QFETCH(int, mode);
        QVERIFY(putFile(target, oldBytes));
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);

        const AtomicWriteResult result = writeFileAtomically(target, {"new\n"});

        QCOMPARE(int(modeOf(target) & 07777), mode);
        if ((mode & 0200) == 0 && !isRoot()) {
            // Only root may replace a read-only file; anyone else is refused.
            QVERIFY(!result);
            QCOMPARE(contentOf(target), oldBytes);
        } else {
            QVERIFY2(result, qPrintable(result.reason));
            QCOMPARE(contentOf(target), QByteArray("new\n"));
        }
    }

    void newFileGetsTheUsualBits() {
        const mode_t mask = ::umask(022);
        const AtomicWriteResult result = writeFileAtomically(target, {"new\n"});
        ::umask(mask);
        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(int(modeOf(target) & 07777), 0644);
    }

    // Anything but a regular file keeps what it is: a write never turns a
    // pipe, a socket or a device into a file, not even for root, and not
    // through a symlink.
    void refusesWhatIsNoRegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughSymlink");
        for (const char* kind : {"fifo", "socket", "character device", "folder"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind) << false;
            QTest::newRow(qPrintable(u"symlink to %1"_s.arg(QLatin1StringView(kind))))
                << QString::fromLatin1(kind) << true;
        }
    }
    void refusesWhatIsNoRegularFile() {
        QFETCH(QString, kind);
        QFETCH(bool, throughSymlink);
        const QString made = throughSymlink ? folder.filePath(u"elsewhere"_s) : target;
        const QByteArray name = QFile::encodeName(made);
        if (kind == u"fifo"_s) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == u"socket"_s) {
            QVERIFY(makeSocket(made));
        } else if (kind == u"folder"_s) {
            QVERIFY(QDir().mkdir(made));
        } else if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            QSKIP("making a device node needs root");
        }
        if (throughSymlink)
            QVERIFY(QFile::link(made, target));

        const AtomicWriteResult result = writeFileAtomically(target, {"new\n"});

        QVERIFY(!result);
        QCOMPARE(result.error, AtomicWriteError::NotRegularFile);
        QCOMPARE(kindOf(made, false), kind);
        QCOMPARE(kindOf(target, false), throughSymlink ? QString(u"symlink"_s) : kind);
    }

    // A symlink to a regular file is followed: the file it names is replaced
    // and the link stays.
    void writesThroughASymlinkToAFile() {
        const QString real = folder.filePath(u"real.dat"_s);
        QVERIFY(putFile(real, oldBytes));
        QVERIFY(QFile::link(real, target));
        const AtomicWriteResult result = writeFileAtomically(target, {"new\n"});
        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(kindOf(target, false), QString(u"symlink"_s));
        QCOMPARE(contentOf(real), QByteArray("new\n"));
    }

    // A write cut short (a full disk, a file size limit) fails and leaves the
    // old file whole, with no temporary file beside it.
    void writeCutShortLeavesTheOldFile() {
        QVERIFY(putFile(target, oldBytes));
        AtomicWriteResult result;
        {
            FileSizeLimit limit(8);
            result = writeFileAtomically(target, {"0123456789", "abcdef"});
        }
        QVERIFY(!result);
        QCOMPARE(result.error, AtomicWriteError::Write);
        QCOMPARE(result.reason, QString(u"File too large"_s));
        QCOMPARE(contentOf(target), oldBytes);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"NMR.dat"_s});
    }

    // The bytes are all written, but the disk does not confirm them.
    void failedSyncIsAFailedWrite() {
        QVERIFY(putFile(target, oldBytes));
        AtomicWriteResult result;
        int refused = 0;
        {
            FailingSync failingSync;
            result = writeFileAtomically(target, {"new\n"});
            refused = failingSync.refused();
        }
        QVERIFY(refused > 0);
        QVERIFY(!result);
        QCOMPARE(result.error, AtomicWriteError::Sync);
        QCOMPARE(result.reason, QString::fromLocal8Bit(std::strerror(EIO)));
        QCOMPARE(contentOf(target), oldBytes);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"NMR.dat"_s});
    }

    // The failure carries the system's own error number, which the export
    // turns into words for the user without looking at the disk again.
    void failuresCarryTheSystemsErrorNumber_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("systemError");
        QTest::newRow("missing_folder")
            << "missing/NMR.dat" << int(AtomicWriteError::Open) << ENOENT;
        QTest::newRow("folder_under_a_file")
            << "a-file/NMR.dat" << int(AtomicWriteError::Open) << ENOTDIR;
        QTest::newRow("folder") << "a-folder" << int(AtomicWriteError::NotRegularFile) << EISDIR;
        QTest::newRow("name_of_256_bytes")
            << QString(256, u'n') << int(AtomicWriteError::Open) << ENAMETOOLONG;
        // 146 Cyrillic letters are 292 bytes: too long, though Qt's dialog lets them through.
        QTest::newRow("name_of_146_cyrillic_letters")
            << QString(146, u'ж') << int(AtomicWriteError::Open) << ENAMETOOLONG;
    }
    void failuresCarryTheSystemsErrorNumber() {
        QFETCH(QString, relativePath);
        QFETCH(int, error);
        QFETCH(int, systemError);
        QVERIFY(putFile(folder.filePath(u"a-file"_s), oldBytes));
        QVERIFY(QDir(folder.path()).mkdir(u"a-folder"_s));

        const AtomicWriteResult result =
            writeFileAtomically(folder.filePath(relativePath), {"new\n"});

        QVERIFY(!result);
        QCOMPARE(int(result.error), error);
        QCOMPARE(result.systemError, systemError);
        QCOMPARE(result.reason, QString::fromLocal8Bit(std::strerror(systemError)));
    }

    void readOnlyFolderIsAPermissionFailure() {
        QVERIFY(putFile(target, oldBytes));
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        auto writable = qScopeGuard([&] {
            QFile::setPermissions(folder.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (isRoot())
            QSKIP("root writes into any folder");

        const AtomicWriteResult result = writeFileAtomically(target, {"new\n"});

        QVERIFY(!result);
        QCOMPARE(result.systemError, EACCES);
        QCOMPARE(contentOf(target), oldBytes);
    }

    // The longest name a file can have is replaced too: the name the new file
    // holds for a moment before its rename must fit in as many bytes.
    void replacesAFileWithTheLongestName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("255_latin_letters") << QString(255, u'a');
        QTest::newRow("127_cyrillic_letters_and_one_more_byte") << QString(127, u'ж') + u'x';
    }
    void replacesAFileWithTheLongestName() {
        QFETCH(QString, name);
        const QString path = folder.filePath(name);
        QVERIFY(putFile(path, oldBytes));

        const AtomicWriteResult result = writeFileAtomically(path, {"new\n"});

        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(contentOf(path), QByteArray("new\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{name});
    }

    // A write killed part-way leaves the old file whole and nothing beside
    // it: the new bytes have no name until they are all on the disk. The
    // process is killed by a file size limit whose signal it leaves as it is.
    void killedWriteLeavesNothingBehind_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("replacing_a_file") << true;
        QTest::newRow("new_file") << false;
    }
    void killedWriteLeavesNothingBehind() {
        QFETCH(bool, targetExists);
        if (targetExists)
            QVERIFY(putFile(target, oldBytes));
        const std::string big(64 * 1024, 'x');

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::signal(SIGXFSZ, SIG_DFL);
            FileSizeLimit limit(4096, FileSizeLimit::Signal::LeaveAsItIs);
            writeFileAtomically(target, {big});
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGXFSZ);

        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 targetExists ? QStringList{u"NMR.dat"_s} : QStringList{});
        if (targetExists)
            QCOMPARE(contentOf(target), oldBytes);
    }

    // Files beside the target that only look like a write's leftovers are the
    // user's: a write never removes them, however old.
    void leavesFilesBesideTheTargetAlone() {
        QVERIFY(putFile(target, oldBytes));
        const QStringList others{u"NMR.dat.backup"_s, u"NMR.dat.orig01"_s, u"NMR.dat.q7Rk2P"_s};
        for (const QString& name : others) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the user's own");
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        }

        QVERIFY(writeFileAtomically(target, {"new\n"}));

        QStringList left = QDir(folder.path()).entryList(QDir::Files);
        left.sort();
        QCOMPARE(left, QStringList{u"NMR.dat"_s} + others);
        for (const QString& name : others)
            QCOMPARE(contentOf(folder.filePath(name)), QByteArray("the user's own"));
    }
};

QTEST_GUILESS_MAIN(TestAtomicWrite)
#include "tst_atomic_write.moc"
