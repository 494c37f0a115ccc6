// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "storage/atomic_write.h"
#include "support/another_user.h"
#include "support/files.h"
#include "support/warnings.h"
#include "support/write_faults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <optional>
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

// Every name in a folder, hidden ones too, sorted.
QStringList namesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Gives a file the age of a file last written that many seconds ago.
bool makeOld(const QString& path, std::time_t seconds = 2 * 60 * 60) {
    const QByteArray name = QFile::encodeName(path);
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - seconds, 0}};
    return ::utimensat(AT_FDCWD, name.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Sets the umask while it lives.
class Umask {
public:
    explicit Umask(mode_t mask) : saved(::umask(mask)) {}
    ~Umask() { ::umask(saved); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t saved;
};

// The lines numira.storage logs while it lives, each followed by " | " and
// what the target held at that moment.
class StorageLog {
public:
    explicit StorageLog(QString target) : target(std::move(target)) {
        active = this;
        previous = qInstallMessageHandler(&StorageLog::handle);
    }
    ~StorageLog() {
        qInstallMessageHandler(previous);
        active = nullptr;
    }
    StorageLog(const StorageLog&) = delete;
    StorageLog& operator=(const StorageLog&) = delete;

    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (qstrcmp(context.category, "numira.storage") == 0)
            active->lines << message + u" | "_s + QString::fromLatin1(contentOf(active->target));
        active->previous(type, context, message);
    }
    static inline StorageLog* active = nullptr;
    QtMessageHandler previous = nullptr;
    QString target;
};

// Writes the file in a child process that is killed at the rename, as by a
// power cut between the writer's steps; gives the name the write left behind.
QString leftoverOfKilledWrite(const QString& target, const QByteArray& bytes) {
    const QStringList before = namesIn(QFileInfo(target).path());
    const pid_t child = ::fork();
    if (child == 0) {
        killAtNextRename();
        writeFileAtomically(target, {bytes.toStdString()});
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSIGNALED(status))
        return {};
    QStringList added = namesIn(QFileInfo(target).path());
    for (const QString& name : before)
        added.removeOne(name);
    return added.size() == 1 ? added.front() : QString();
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

// Every case runs twice: with the new file made without a name (O_TMPFILE), and
// with a named one, as on a file system that cannot make unnamed files.
class TestAtomicWrite : public QObject {
    Q_OBJECT

public:
    explicit TestAtomicWrite(bool namedTemporary = false) : namedTemporary(namedTemporary) {}

private:
    const bool namedTemporary;
    std::optional<NamedTemporaryFilesForTesting> forcedNamed;
    QTemporaryDir folder;
    QString target;

private Q_SLOTS:
    void init() {
        failOnAnyWarning();
        QVERIFY(folder.isValid());
        target = folder.filePath(u"NMR.dat"_s);
        if (namedTemporary)
            forcedNamed.emplace();
    }
    void cleanup() {
        forcedNamed.reset();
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
        QCOMPARE(namesIn(folder.path()), QStringList{u"NMR.dat"_s});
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
        QCOMPARE(namesIn(folder.path()), QStringList{u"NMR.dat"_s});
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
        QCOMPARE(namesIn(folder.path()), QStringList{u"NMR.dat"_s});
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
        QCOMPARE(namesIn(folder.path()), QStringList{name});
    }

    // A write killed part-way leaves the old file whole. Without a name the
    // new bytes leave nothing beside it; a named temporary file stays behind,
    // to be removed by a later write (below). The process is killed by a file
    // size limit whose signal it leaves as it is.
    void killedWriteLeavesTheOldFile_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("replacing_a_file") << true;
        QTest::newRow("new_file") << false;
    }
    void killedWriteLeavesTheOldFile() {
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

        QStringList names = namesIn(folder.path());
        if (targetExists) {
            QCOMPARE(contentOf(target), oldBytes);
            QVERIFY(names.removeOne(u"NMR.dat"_s));
        }
        if (namedTemporary) {
            QCOMPARE(names.size(), 1);
            QVERIFY2(names.front().startsWith(u".NMR.dat."_s), qPrintable(names.front()));
        } else {
            QCOMPARE(names, QStringList{});
        }
    }

    // A file system that cannot change modes (FUSE without setattr, some
    // network shares) is no failure: the file is replaced, made with the old
    // file's bits as far as the umask lets them, and what the mode could not
    // keep is logged.
    void refusedModeKeepsWhatTheUmaskAllows_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("kept");
        QTest::newRow("group_and_others_read_ENOSYS") << 0644 << ENOSYS << 0644;
        QTest::newRow("group_read_EPERM") << 0640 << EPERM << 0640;
        QTest::newRow("others_read_only_EOPNOTSUPP") << 0604 << EOPNOTSUPP << 0604;
        QTest::newRow("write_for_all_cut_by_the_umask") << 0666 << ENOSYS << 0644;
        QTest::newRow("set_group_id_ENOSYS") << 02750 << ENOSYS << 0750;
    }
    void refusedModeKeepsWhatTheUmaskAllows() {
        QFETCH(int, mode);
        QFETCH(int, error);
        QFETCH(int, kept);
        const Umask umask(022);
        QVERIFY(putFile(target, oldBytes));
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);
        if (kept != mode)
            QTest::ignoreMessage(QtInfoMsg,
                                 u"\"%1\" is replaced but could not keep its mode %2: %3"_s
                                     .arg(target, u"%1"_s.arg(mode, 4, 8, QChar(u'0')),
                                          QString::fromLocal8Bit(std::strerror(error)))
                                     .toUtf8()
                                     .constData());

        AtomicWriteResult result;
        {
            FailingModeChange failing(error);
            result = writeFileAtomically(target, {"new\n"});
        }

        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(contentOf(target), QByteArray("new\n"));
        QCOMPARE(int(modeOf(target) & 07777), kept);
        QCOMPARE(namesIn(folder.path()), QStringList{u"NMR.dat"_s});
    }

    // Where the owner or the group cannot be given back (an ordinary user
    // replacing root's file, or a file system that cannot change owners), the
    // file is replaced all the same, and the log names what was lost: the
    // owner, the group, or both, never one that was kept.
    void namesTheOwnershipItCouldNotKeep_data() {
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<bool>("otherGroup");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("lost");
        QTest::newRow("owner_EPERM") << true << false << EPERM << u"its owner {owner}"_s;
        QTest::newRow("group_ENOSYS") << false << true << ENOSYS << u"its group {group}"_s;
        QTest::newRow("both_EPERM")
            << true << true << EPERM << u"its owner {owner} and group {group}"_s;
    }
    void namesTheOwnershipItCouldNotKeep() {
        QFETCH(bool, otherOwner);
        QFETCH(bool, otherGroup);
        QFETCH(int, error);
        QFETCH(QString, lost);
        QVERIFY(putFile(target, oldBytes));
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0666), 0);
        const OtherIds other = otherIds();
        if (const QString why = giveToOtherIds(target, otherOwner, otherGroup); !why.isEmpty())
            QSKIP(qPrintable(u"no file of another user can be made here: "_s + why));
        QTest::ignoreMessage(QtInfoMsg,
                             u"\"%1\" is replaced but could not keep %2: %3"_s
                                 .arg(target,
                                      QString(lost)
                                          .replace(u"{owner}"_s, QString::number(other.uid))
                                          .replace(u"{group}"_s, QString::number(other.gid)),
                                      QString::fromLocal8Bit(std::strerror(error)))
                                 .toUtf8()
                                 .constData());

        AtomicWriteResult result;
        int refused = 0;
        {
            FailingOwnerChange failing(error);
            result = writeFileAtomically(target, {"new\n"});
            refused = failing.refused();
        }

        QVERIFY(refused > 0);
        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(contentOf(target), QByteArray("new\n"));
        QCOMPARE(namesIn(folder.path()), QStringList{u"NMR.dat"_s});
    }

    // What the file could not keep is said only once the new file is in
    // place: a write that fails after the refusal logs nothing of the kind.
    void whatWasNotKeptIsLoggedOnceTheFileIsInPlace_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("written") << u""_s;
        QTest::newRow("sync_fails") << u"sync"_s;
        QTest::newRow("rename_fails") << u"rename"_s;
    }
    void whatWasNotKeptIsLoggedOnceTheFileIsInPlace() {
        QFETCH(QString, failure);
        const Umask umask(022);
        QVERIFY(putFile(target, oldBytes));
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0666), 0);

        AtomicWriteResult result;
        QStringList logged;
        {
            const StorageLog log(target);
            const FailingModeChange failingMode(EPERM);
            std::optional<FailingSync> failingSync;
            std::optional<FailingRename> failingRename;
            if (failure == u"sync"_s)
                failingSync.emplace();
            else if (failure == u"rename"_s)
                failingRename.emplace(EBUSY);
            result = writeFileAtomically(target, {"new\n"});
            logged = log.lines;
        }

        QCOMPARE(bool(result), failure.isEmpty());
        QCOMPARE(contentOf(target), failure.isEmpty() ? QByteArray("new\n") : oldBytes);
        const QStringList expected{
            u"\"%1\" is replaced but could not keep its mode 0666: %2 | new\n"_s.arg(
                target, QString::fromLocal8Bit(std::strerror(EPERM)))};
        QCOMPARE(logged, failure.isEmpty() ? expected : QStringList{});
        QCOMPARE(namesIn(folder.path()), QStringList{u"NMR.dat"_s});
    }

    // Root replacing another user's file gives the new file that user's
    // owner, group and bits, the set-group-id bit too (a change of owner
    // clears it).
    void keepsTheOwnerWherePermitted_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("group_readable") << 0640;
        QTest::newRow("set_group_id") << 02750;
    }
    void keepsTheOwnerWherePermitted() {
        QFETCH(int, mode);
        if (!isRoot())
            QSKIP("only root can give a file to another user");
        QVERIFY(putFile(target, oldBytes));
        const QByteArray name = QFile::encodeName(target);
        QCOMPARE(::chown(name.constData(), 65534, 65533), 0);
        QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);

        const AtomicWriteResult result = writeFileAtomically(target, {"new\n"});

        QVERIFY2(result, qPrintable(result.reason));
        struct stat status = {};
        QCOMPARE(::stat(name.constData(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(65534));
        QCOMPARE(status.st_gid, gid_t(65533));
        QCOMPARE(int(status.st_mode & 07777), mode);
        QCOMPARE(contentOf(target), QByteArray("new\n"));
    }

    // The folder is synced once the new name is in it, so that a power loss
    // cannot bring the old file back; through a symlink it is the folder of
    // the file replaced.
    void syncsTheFolderOnceTheNameIsInPlace_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("throughSymlink");
        QTest::newRow("replacing_a_file") << true << false;
        QTest::newRow("new_file") << false << false;
        QTest::newRow("through_a_symlink_to_another_folder") << true << true;
    }
    void syncsTheFolderOnceTheNameIsInPlace() {
        QFETCH(bool, targetExists);
        QFETCH(bool, throughSymlink);
        const QString otherFolder = folder.filePath(u"other"_s);
        QVERIFY(QDir().mkdir(otherFolder));
        const QString real = throughSymlink ? otherFolder + u"/real.dat"_s : target;
        if (targetExists)
            QVERIFY(putFile(real, oldBytes));
        if (throughSymlink)
            QVERIFY(QFile::link(real, target));

        QStringList seen;
        AtomicWriteResult result;
        {
            FolderSyncWatch watch([&](const std::string& synced) {
                seen << QFile::decodeName(QByteArray::fromStdString(synced)) + u": "_s +
                            QString::fromLatin1(contentOf(real));
            });
            result = writeFileAtomically(target, {"new\n"});
        }

        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(seen, QStringList{QFileInfo(real).canonicalPath() + u": new\n"_s});
    }

    // The file's bytes are on the disk; only its name may not be: that is
    // logged, not reported as a failed write.
    void failedFolderSyncIsLoggedOnly() {
        QVERIFY(putFile(target, oldBytes));
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(u"^\"%1\" is written but its folder could not be synced: %2$"_s.arg(
                QRegularExpression::escape(target),
                QRegularExpression::escape(QString::fromLocal8Bit(std::strerror(EIO))))));
        AtomicWriteResult result;
        {
            FolderSyncWatch watch([](const std::string&) {}, FolderSyncWatch::Outcome::Fail);
            result = writeFileAtomically(target, {"new\n"});
        }
        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(contentOf(target), QByteArray("new\n"));
    }

    // A write killed between its steps leaves its temporary file; the next
    // write of the same file removes it once it is old. Whatever else lies
    // beside the file is the user's and stays, however much it looks alike:
    // files named as earlier versions named their temporaries (a dot and six
    // letters or digits), names one letter off the program's own, the
    // program's names for another file, and a folder or a symlink under a
    // name the program could have given.
    void removesOldLeftoversOfKilledWritesOnly() {
        QVERIFY(putFile(target, oldBytes));
        const QString old = leftoverOfKilledWrite(target, "killed once\n");
        const QString young = leftoverOfKilledWrite(target, "killed again\n");
        QVERIFY(!old.isEmpty() && !young.isEmpty());
        QVERIFY2(old.startsWith(u".NMR.dat."_s), qPrintable(old));
        QCOMPARE(contentOf(folder.filePath(old)), QByteArray("killed once\n"));
        QCOMPARE(contentOf(target), oldBytes);
        QVERIFY(makeOld(folder.filePath(old)));

        // Names the program could have given: the leftover's with its last
        // letter changed.
        QStringList ownNames;
        for (const QChar last : u"0123456789"_s) {
            QString name = old;
            name.back() = last;
            if (name != old && name != young)
                ownNames << name;
        }
        QString upperCase = old;
        upperCase.back() = u'A';
        QStringList users{u"NMR.dat.backup"_s,
                          u"NMR.dat.orig01"_s,
                          u"NMR.dat.q7Rk2P"_s,
                          u".NMR.dat.q7Rk2P"_s,
                          old.chopped(1),
                          old + u'0',
                          upperCase,
                          old.mid(1),
                          u".NMR.da"_s + old.mid(8),
                          u"."_s + old};
        for (const QString& name : users)
            QVERIFY(putFile(folder.filePath(name), "the user's own"));
        const QString ownFolder = ownNames[0];
        QVERIFY(QDir(folder.path()).mkdir(ownFolder));
        const QString ownLink = ownNames[1];
        QVERIFY(QFile::link(folder.filePath(u"NMR.dat.backup"_s), folder.filePath(ownLink)));
        const QStringList others = users + QStringList{ownFolder, ownLink};
        for (const QString& name : others)
            QVERIFY(makeOld(folder.filePath(name)));

        QTest::ignoreMessage(
            QtInfoMsg, QRegularExpression(u"^removed \"%1\", left by an interrupted write$"_s.arg(
                           QRegularExpression::escape(folder.filePath(old)))));
        const AtomicWriteResult result = writeFileAtomically(target, {"new\n"});

        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(contentOf(target), QByteArray("new\n"));
        QStringList expected = others + QStringList{u"NMR.dat"_s, young};
        expected.sort();
        QCOMPARE(namesIn(folder.path()), expected);
        for (const QString& name : users)
            QCOMPARE(contentOf(folder.filePath(name)), QByteArray("the user's own"));
        QCOMPARE(contentOf(folder.filePath(young)), QByteArray("killed again\n"));
    }

    // Another user's file under a name the program could have given is
    // theirs, however old: only this user's leftovers go.
    void keepsAnotherUsersLookAlike() {
        QVERIFY(putFile(target, oldBytes));
        const QString old = leftoverOfKilledWrite(target, "killed once\n");
        QVERIFY(!old.isEmpty());
        QVERIFY(makeOld(folder.filePath(old)));
        QString theirs = old;
        theirs.back() = theirs.back() == u'0' ? u'1' : u'0';
        QVERIFY(putFile(folder.filePath(theirs), "another user's\n"));
        QVERIFY(makeOld(folder.filePath(theirs)));
        if (const QString why = giveToOtherIds(folder.filePath(theirs), true, true); !why.isEmpty())
            QSKIP(qPrintable(u"no file of another user can be made here: "_s + why));
        QTest::ignoreMessage(
            QtInfoMsg, u"removed \"%1\", left by an interrupted write"_s.arg(folder.filePath(old))
                           .toUtf8()
                           .constData());

        const AtomicWriteResult result = writeFileAtomically(target, {"new\n"});

        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(namesIn(folder.path()), (QStringList{theirs, u"NMR.dat"_s}));
        QCOMPARE(contentOf(folder.filePath(theirs)), QByteArray("another user's\n"));
    }

    // A leftover may be a write of another copy of the program still going
    // on: it goes once it is an hour old, and not before.
    void removesALeftoverOnceItIsAnHourOld_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("removed");
        QTest::newRow("59_minutes") << 59 << false;
        QTest::newRow("61_minutes") << 61 << true;
    }
    void removesALeftoverOnceItIsAnHourOld() {
        QFETCH(int, minutes);
        QFETCH(bool, removed);
        QVERIFY(putFile(target, oldBytes));
        const QString leftover = leftoverOfKilledWrite(target, "killed\n");
        QVERIFY(!leftover.isEmpty());
        QVERIFY(makeOld(folder.filePath(leftover), std::time_t(minutes) * 60));
        if (removed)
            QTest::ignoreMessage(QtInfoMsg, u"removed \"%1\", left by an interrupted write"_s
                                                .arg(folder.filePath(leftover))
                                                .toUtf8()
                                                .constData());

        const AtomicWriteResult result = writeFileAtomically(target, {"new\n"});

        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(namesIn(folder.path()).contains(leftover), !removed);
    }

    // Two names too long for a temporary name of their own that agree in
    // their first 232 bytes: a write of one leaves the other's leftovers.
    void longNamesAlikeKeepTheirLeftoversApart() {
        const QString common(232, u'n');
        const QString first = folder.filePath(common + u"-first.tx"_s);
        const QString second = folder.filePath(common + u"-other.tx"_s);
        QCOMPARE(QFile::encodeName(QFileInfo(first).fileName()).size(), 241);
        QVERIFY(putFile(first, oldBytes));
        QVERIFY(putFile(second, oldBytes));
        const QString leftover = leftoverOfKilledWrite(first, "killed\n");
        QVERIFY(!leftover.isEmpty());
        QVERIFY(makeOld(folder.filePath(leftover)));

        const AtomicWriteResult other = writeFileAtomically(second, {"new\n"});

        QVERIFY2(other, qPrintable(other.reason));
        QVERIFY(namesIn(folder.path()).contains(leftover));

        QTest::ignoreMessage(QtInfoMsg, u"removed \"%1\", left by an interrupted write"_s
                                            .arg(folder.filePath(leftover))
                                            .toUtf8()
                                            .constData());
        const AtomicWriteResult own = writeFileAtomically(first, {"new\n"});

        QVERIFY2(own, qPrintable(own.reason));
        QCOMPARE(namesIn(folder.path()),
                 (QStringList{QFileInfo(first).fileName(), QFileInfo(second).fileName()}));
    }
};

class TestAtomicWriteNamed : public TestAtomicWrite {
    Q_OBJECT
public:
    TestAtomicWriteNamed() : TestAtomicWrite(true) {}
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestAtomicWrite unnamed;
    TestAtomicWriteNamed named;
    const int unnamedFailures = QTest::qExec(&unnamed, argc, argv);
    return unnamedFailures + QTest::qExec(&named, argc, argv);
}
#include "tst_atomic_write.moc"
