// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "storage/atomic_write.h"

#include <QFile>
#include <QLoggingCategory>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <utility>

Q_LOGGING_CATEGORY(storageLog, "numira.storage")

namespace {

bool namedTemporaryForced = false;

// What marks the program's own temporary files: ".NMR.dat" + this + ten
// lower-case letters or digits.
constexpr std::string_view temporaryMark = ".numira-tmp-";
constexpr std::size_t temporaryRandomLength = 10;
constexpr std::string_view temporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

// A temporary file left by a killed write is removed once it is this old; a
// younger one may be another copy of the program's write in progress.
constexpr std::time_t leftoverAgeSeconds = 60 * 60;

// The longest name of one folder entry, in bytes, on the file systems Linux
// mounts (ext4, xfs, btrfs, tmpfs): a temporary name must stay within it.
constexpr std::size_t maxEntryNameBytes = NAME_MAX;

AtomicWriteResult failed(AtomicWriteError error, int systemError) {
    return {error, systemError, QString::fromLocal8Bit(std::strerror(systemError))};
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string entryNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name a write replaces: the path itself, or the end of its chain of
// symlinks, followed even where that end does not exist yet (a dangling link
// names the file to make). A loop is left to the system to report.
std::string followSymlinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status = {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
        if (length <= 0 || std::size_t(length) >= sizeof buffer)
            return path;
        std::string target(buffer, std::size_t(length));
        path = target.front() == '/' ? std::move(target) : folderOf(path) + '/' + target;
    }
    return path;
}

// A fingerprint of a whole name, the same in every run and version: 64-bit
// FNV-1a as sixteen lower-case hexadecimal digits.
constexpr std::size_t fingerprintLength = 16;
std::string fingerprintOf(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : name) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    std::string text(fingerprintLength, '0');
    char digits[fingerprintLength];
    const auto end = std::to_chars(digits, digits + fingerprintLength, hash, 16).ptr;
    const auto count = std::size_t(end - digits);
    text.replace(fingerprintLength - count, count, digits, count);
    return text;
}

// The start of the program's temporary names for a target: a dot, the
// target's name and the mark. A name too long for that is cut (at a
// character's start) and followed by a tilde and the whole name's fingerprint,
// so that two long names that agree as far as the cut still get prefixes of
// their own.
std::string temporaryPrefixFor(const std::string& target) {
    std::string name = entryNameOf(target);
    const std::size_t room = maxEntryNameBytes - 1 - temporaryMark.size() - temporaryRandomLength;
    if (name.size() > room) {
        const std::string fingerprint = fingerprintOf(name);
        name.resize(room - 1 - fingerprintLength);
        // Never end inside a UTF-8 sequence: drop its continuation bytes and its lead byte.
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
            name.pop_back();
        if (!name.empty() && (static_cast<unsigned char>(name.back()) & 0x80) != 0)
            name.pop_back();
        name += '~' + fingerprint;
    }
    return '.' + name + std::string(temporaryMark);
}

// A name beside the target for a new file before its rename.
std::string temporaryNameFor(const std::string& target) {
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, temporaryLetters.size() - 1);
    std::string name = temporaryPrefixFor(target);
    for (std::size_t i = 0; i < temporaryRandomLength; ++i)
        name += temporaryLetters[pick(random)];
    return folderOf(target) + '/' + name;
}

// True for exactly the names temporaryNameFor gives this target.
bool isTemporaryNameOf(std::string_view name, const std::string& prefix) {
    if (name.size() != prefix.size() + temporaryRandomLength || !name.starts_with(prefix))
        return false;
    name.remove_prefix(prefix.size());
    return name.find_first_not_of(temporaryLetters) == std::string_view::npos;
}

// An open file, closed when it goes.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd(fd) {}
    ~FileHandle() {
        if (fd >= 0)
            ::close(fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

// A name this write made, removed again unless the write is done with it.
class MadeName {
public:
    MadeName() = default;
    explicit MadeName(std::string path) : path(std::move(path)) {}
    ~MadeName() {
        if (!path.empty())
            ::unlink(path.c_str());
    }
    MadeName(const MadeName&) = delete;
    MadeName& operator=(MadeName&& other) noexcept {
        std::swap(path, other.path);
        return *this;
    }
    const std::string& name() const { return path; }
    void release() { path.clear(); }

private:
    std::string path;
};

bool unnamedFilesCanBeLinked() {
    // The unnamed file gets its name through /proc/self/fd; without /proc
    // only a process with CAP_DAC_READ_SEARCH could link it.
    static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
    return proc;
}

// A new file in the folder with no name; -1 with errno set where none could
// be made, and errno EOPNOTSUPP where the file system cannot make one.
int openUnnamed(const std::string& folder, mode_t mode) {
#ifdef O_TMPFILE
    if (!namedTemporaryForced && unnamedFilesCanBeLinked()) {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        // Kernels and file systems without it answer in one of these ways.
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return fd;
    }
#else
    (void)folder;
    (void)mode;
#endif
    errno = EOPNOTSUPP;
    return -1;
}

// Makes a new named file beside target; -1 with errno set where none could be made.
int openNamed(const std::string& target, mode_t mode, MadeName& made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryNameFor(target);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            made = MadeName(std::move(name));
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Writes all of data or gives the system's error number. A write cut short (a
// full disk, a file size limit) shows in its count; the next write then fails
// outright and brings the system's reason with it.
int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        data.remove_prefix(std::size_t(written));
    }
    return 0;
}

// Gives the unnamed file the target's name, replacing what is there, or the
// system's error number.
int linkInPlace(int fd, const std::string& target, bool targetExisted) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // A new name is linked straight in: nothing is ever seen half done.
    if (!targetExisted) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    // A link cannot replace a name, a rename can: the file takes a name of its
    // own for the moment between the two.
    for (int attempt = 0; attempt < 100; ++attempt) {
        MadeName made(temporaryNameFor(target));
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, made.name().c_str(), AT_SYMLINK_FOLLOW) !=
            0) {
            made.release();
            if (errno == EEXIST)
                continue;
            return errno;
        }
        if (::rename(made.name().c_str(), target.c_str()) != 0)
            return errno;
        made.release();
        return 0;
    }
    return EEXIST;
}

QString shown(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// What of the old file's owner, group and permission bits the new file could
// not take, and the system's reasons.
struct NotKept {
    std::optional<uid_t> owner;
    std::optional<gid_t> group;
    int ownershipError = 0;
    std::optional<mode_t> mode;
    int modeError = 0;
};

// Gives the new file the old one's owner, group and permission bits where they
// differ, as far as the process may and the file system can; what could not
// be kept is given back, for the log once the file is in place.
NotKept keepOwnerAndMode(int fd, const struct stat& old) {
    NotKept lost;
    struct stat now = {};
    if (::fstat(fd, &now) != 0)
        now = old;
    // The owner first: a change of owner clears the set-user-id and
    // set-group-id bits, which the mode then puts back.
    const bool ownerDiffers = now.st_uid != old.st_uid;
    const bool groupDiffers = now.st_gid != old.st_gid;
    if ((ownerDiffers || groupDiffers) && ::fchown(fd, ownerDiffers ? old.st_uid : uid_t(-1),
                                                   groupDiffers ? old.st_gid : gid_t(-1)) != 0) {
        lost.ownershipError = errno;
        // Where the owner cannot be given, the group alone may be: anyone may
        // give a file a group they belong to.
        const bool groupGiven =
            ownerDiffers && groupDiffers && ::fchown(fd, uid_t(-1), old.st_gid) == 0;
        struct stat after = {};
        const bool known = ::fstat(fd, &after) == 0;
        if (ownerDiffers && (!known || after.st_uid != old.st_uid))
            lost.owner = old.st_uid;
        if (groupDiffers && !groupGiven && (!known || after.st_gid != old.st_gid))
            lost.group = old.st_gid;
    }
    const mode_t wanted = old.st_mode & 07777;
    // Anything but root's write clears the set-user-id and set-group-id bits,
    // so the mode is set once the bytes are in.
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) == wanted)
        return lost;
    if (::fchmod(fd, wanted) != 0) {
        lost.modeError = errno;
        lost.mode = wanted;
    }
    return lost;
}

// Says what the replaced file could not keep (see the header): one line for
// its owner and group, naming only what was lost, and one for its mode.
void logNotKept(const NotKept& lost, const std::string& target) {
    const QByteArray name = shown(target).toUtf8();
    if (lost.owner && lost.group) {
        qCInfo(storageLog, "\"%s\" is replaced but could not keep its owner %u and group %u: %s",
               name.constData(), unsigned(*lost.owner), unsigned(*lost.group),
               std::strerror(lost.ownershipError));
    } else if (lost.owner) {
        qCInfo(storageLog, "\"%s\" is replaced but could not keep its owner %u: %s",
               name.constData(), unsigned(*lost.owner), std::strerror(lost.ownershipError));
    } else if (lost.group) {
        qCInfo(storageLog, "\"%s\" is replaced but could not keep its group %u: %s",
               name.constData(), unsigned(*lost.group), std::strerror(lost.ownershipError));
    }
    if (lost.mode) {
        qCInfo(storageLog, "\"%s\" is replaced but could not keep its mode %04o: %s",
               name.constData(), unsigned(*lost.mode), std::strerror(lost.modeError));
    }
}

// The bits a file that replaces an old one is made with: the old file's, as
// far as the umask lets them, so that where the mode cannot be set afterwards
// (a file system that refuses fchmod) the file still keeps what it could.
// The group's bits wait for the old group, though: until then they would open
// the new bytes to the group the new file is made with (the writer's, or a
// set-group-id folder's), where that is another group.
mode_t bitsToMakeWith(const struct stat& old, const std::string& folder) {
    struct stat folderStatus = {};
    if (::stat(folder.c_str(), &folderStatus) != 0)
        return old.st_mode & 0707;
    const gid_t madeWith =
        (folderStatus.st_mode & S_ISGID) != 0 ? folderStatus.st_gid : ::getegid();
    return old.st_mode & (madeWith == old.st_gid ? 0777 : 0707);
}

// Removes what killed writes of this target left in its folder (see the header).
void removeLeftovers(int folderFd, const std::string& target) {
    const int scanFd = ::dup(folderFd);
    if (scanFd < 0)
        return;
    DIR* folder = ::fdopendir(scanFd);
    if (folder == nullptr) {
        ::close(scanFd);
        return;
    }
    const std::string prefix = temporaryPrefixFor(target);
    const std::time_t newest = std::time(nullptr) - leftoverAgeSeconds;
    while (const dirent* entry = ::readdir(folder)) {
        if (!isTemporaryNameOf(entry->d_name, prefix))
            continue;
        struct stat status = {};
        if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || status.st_mtime > newest)
            continue;
        if (::unlinkat(folderFd, entry->d_name, 0) == 0)
            qCInfo(storageLog, "removed \"%s\", left by an interrupted write",
                   qUtf8Printable(shown(folderOf(target) + '/' + entry->d_name)));
    }
    ::closedir(folder);
}

// Once the new name is in place: the leftovers go, and the folder is synced so
// that the name, not only the bytes, survives a power loss.
void finishInFolder(const std::string& target) {
    const std::string folder = folderOf(target);
    const FileHandle folderFile(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFile.get() < 0) {
        const int error = errno;
        qCWarning(storageLog, "\"%s\" is written but its folder could not be synced: %s",
                  qUtf8Printable(shown(target)), std::strerror(error));
        return;
    }
    removeLeftovers(folderFile.get(), target);
    if (::fsync(folderFile.get()) != 0) {
        const int error = errno;
        qCWarning(storageLog, "\"%s\" is written but its folder could not be synced: %s",
                  qUtf8Printable(shown(target)), std::strerror(error));
    }
}

}  // namespace

AtomicWriteResult writeFileAtomically(const QString& path,
                                      std::initializer_list<std::string_view> parts) {
    const std::string given = QFile::encodeName(path).toStdString();

    // stat() follows symlinks to the file a write would replace.
    struct stat status = {};
    const bool exists = ::stat(given.c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        return failed(AtomicWriteError::Open, errno);
    if (exists && S_ISDIR(status.st_mode))
        return failed(AtomicWriteError::NotRegularFile, EISDIR);
    if (exists && !S_ISREG(status.st_mode))
        return {AtomicWriteError::NotRegularFile, 0, QStringLiteral("not a regular file")};
    // Replacing is the folder's right, but a file its owner made read-only is
    // left alone (by anyone but root), as an editor would.
    if (exists && ::faccessat(AT_FDCWD, given.c_str(), W_OK, AT_EACCESS) != 0)
        return failed(AtomicWriteError::Open, errno);

    const std::string target = followSymlinks(given);
    const std::string folder = folderOf(target);
    const mode_t mode = exists ? bitsToMakeWith(status, folder) : 0666;

    MadeName named;
    int fd = openUnnamed(folder, mode);
    const bool unnamed = fd >= 0;
    if (!unnamed && errno == EOPNOTSUPP)
        fd = openNamed(target, mode, named);
    if (fd < 0)
        return failed(AtomicWriteError::Open, errno);
    const FileHandle file(fd);

    for (const std::string_view part : parts) {
        if (const int error = writeAll(fd, part))
            return failed(AtomicWriteError::Write, error);
    }

    const NotKept lost = exists ? keepOwnerAndMode(fd, status) : NotKept{};

    if (::fdatasync(fd) != 0)
        return failed(AtomicWriteError::Sync, errno);

    if (unnamed) {
        if (const int error = linkInPlace(fd, target, exists))
            return failed(AtomicWriteError::Commit, error);
    } else {
        if (::rename(named.name().c_str(), target.c_str()) != 0)
            return failed(AtomicWriteError::Commit, errno);
        named.release();
    }
    // Only now is what the file could not keep part of a file in place.
    logNotKept(lost, target);
    finishInFolder(target);
    return {};
}

NamedTemporaryFilesForTesting::NamedTemporaryFilesForTesting() {
    namedTemporaryForced = true;
}

NamedTemporaryFilesForTesting::~NamedTemporaryFilesForTesting() {
    namedTemporaryForced = false;
}
