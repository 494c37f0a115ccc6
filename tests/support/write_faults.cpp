// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "support/write_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// One fault per call that can be refused. While its error is nonzero, the matching wrapper below
// fails that call with it instead of reaching the C library. The constructors near the end hand
// each one to RefusedCall.
RefusedCall::Fault syncFault;
RefusedCall::Fault modeChangeFault;
RefusedCall::Fault ownerChangeFault;
RefusedCall::Fault renameFault;
RefusedCall::Fault createFault;
RefusedCall::Fault writeFault;

// Set only while a FolderSyncWatch lives; fsync passes it the path of each directory descriptor it
// syncs.
std::function<void(const std::string&)> folderSyncSeen;
bool folderSyncFails = false;

// Nothing clears this, so once killAtNextRename sets it, the next rename ends the process before
// the real rename runs.
bool renameKills = false;

// Counts the refusal of a call whose fault is set, and fails it with the
// fault's error.
int refuse(RefusedCall::Fault& fault) {
    // Returns -1 with errno set, the way the C functions report failure; the refused count lets a
    // test check how many calls were turned away.
    ++fault.refused;
    errno = fault.error;
    return -1;
}

// RTLD_NEXT finds the next definition after this program's own, the C library's; a missing symbol
// aborts rather than leaving a null pointer to call.
template <typename Function>
Function realFunction(const char* name) {
    const auto real = reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
    if (real == nullptr)
        std::abort();
    return real;
}

// readlink writes no terminating null, so the returned length bounds the string; a failed read
// gives an empty path, and a longer path is cut at PATH_MAX bytes.
std::string pathOfDescriptor(int fd) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
    return length > 0 ? std::string(path, std::size_t(length)) : std::string();
}

}  // namespace

// Only directory descriptors are watched; an fsync of a regular file always reaches the real call.
// With folderSyncFails, a watched call fails with EIO after the callback, without syncing.
extern "C" int fsync(int fd) {
    struct stat status = {};
    if (folderSyncSeen && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        folderSyncSeen(pathOfDescriptor(fd));
        if (folderSyncFails) {
            errno = EIO;
            return -1;
        }
    }
    // Looked up once, on the first call, and kept for the rest of the process.
    static const auto real = realFunction<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fchmod(int fd, mode_t mode) noexcept {
    if (modeChangeFault.error != 0)
        return refuse(modeChangeFault);
    static const auto real = realFunction<int (*)(int, mode_t)>("fchmod");
    return real(fd, mode);
}

extern "C" int fchown(int fd, uid_t owner, gid_t group) noexcept {
    if (ownerChangeFault.error != 0)
        return refuse(ownerChangeFault);
    static const auto real = realFunction<int (*)(int, uid_t, gid_t)>("fchown");
    return real(fd, owner, group);
}

// SIGKILL cannot be caught, so the process stops mid-save with the target not yet replaced.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (renameKills)
        ::raise(SIGKILL);
    if (renameFault.error != 0)
        return refuse(renameFault);
    static const auto real = realFunction<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

namespace {

// O_TMPFILE shares bits with O_DIRECTORY, so it is tested as a whole mask; these two flags are the
// only ones that make open take a mode.
bool makesAFile(int flags) {
#ifdef O_TMPFILE
    if ((flags & O_TMPFILE) == O_TMPFILE)
        return true;
#endif
    return (flags & O_CREAT) != 0;
}

// The refusal of a FailingCreate, or false where the open goes ahead.
bool refuseCreate(int flags) {
    if (createFault.error == 0 || !makesAFile(flags))
        return false;
    refuse(createFault);
    return true;
}

// Varargs promote mode_t to int, so it is read as int, and only where a mode was passed; otherwise
// it would read an argument that was never given.
mode_t modeArgument(int flags, std::va_list arguments) {
    return makesAFile(flags) ? mode_t(va_arg(arguments, int)) : 0;
}

}  // namespace

// Only opens that make a file can be refused. Any other open passes through with mode 0, which the
// real open ignores.
extern "C" int open(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    if (refuseCreate(flags))
        return -1;
    static const auto real = realFunction<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    if (refuseCreate(flags))
        return -1;
    static const auto real = realFunction<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

// Only non-empty writes to regular files are refused, so writes to pipes, sockets and terminals
// still go through while a FullDisk lives.
extern "C" ssize_t write(int fd, const void* data, std::size_t size) {
    struct stat status = {};
    if (writeFault.error != 0 && size > 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        return refuse(writeFault);
    static const auto real = realFunction<ssize_t (*)(int, const void*, std::size_t)>("write");
    return real(fd, data, size);
}

// Takes the place of the C library's fdatasync in the test program; the
// real one runs unless a FailingSync lives.
extern "C" int fdatasync(int fd) {
    if (syncFault.error != 0)
        return refuse(syncFault);
    static const auto real = realFunction<int (*)(int)>("fdatasync");
    return real(fd);
}

// Lowers only the soft limit and keeps the hard one, so the destructor can raise it back. With
// Signal::Ignore, a write past the limit fails with EFBIG instead of raising SIGXFSZ, whose
// default action ends the process.
FileSizeLimit::FileSizeLimit(rlim_t bytes, Signal signal) {
    if (::getrlimit(RLIMIT_FSIZE, &saved) != 0)
        std::abort();
    signalIgnored = signal == Signal::Ignore;
    if (signalIgnored)
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        std::abort();
}

// The limit comes back before the handler, so no write in between can raise SIGXFSZ under its
// default action.
FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved);
    if (signalIgnored)
        std::signal(SIGXFSZ, savedHandler);
}

// FailingSync and FullDisk fix their errors at EIO and ENOSPC; the other classes take the error
// from the test.
FailingSync::FailingSync() : RefusedCall(syncFault, EIO) {}

FailingModeChange::FailingModeChange(int error) : RefusedCall(modeChangeFault, error) {}

FailingOwnerChange::FailingOwnerChange(int error) : RefusedCall(ownerChangeFault, error) {}

FailingCreate::FailingCreate(int error) : RefusedCall(createFault, error) {}

FullDisk::FullDisk() : RefusedCall(writeFault, ENOSPC) {}

FailingRename::FailingRename(int error) : RefusedCall(renameFault, error) {}

// Only one watch works at a time: a second replaces the first's callback, and either destructor
// clears both settings.
FolderSyncWatch::FolderSyncWatch(std::function<void(const std::string&)> seen, Outcome outcome) {
    folderSyncSeen = std::move(seen);
    folderSyncFails = outcome == Outcome::Fail;
}

FolderSyncWatch::~FolderSyncWatch() {
    folderSyncSeen = nullptr;
    folderSyncFails = false;
}

void killAtNextRename() {
    renameKills = true;
}
