// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// Disk faults on demand, for the tests of code that writes files. Link
// write_faults.cpp into the test program (it replaces open, write, fdatasync,
// fsync, fchmod, fchown and rename there; each does the real thing unless one
// of the classes below lives).
#pragma once

#include <sys/resource.h>

#include <functional>
#include <string>

// While it lives, no file of this process grows past the given size, for root
// as much as for anyone: a write that would go past it comes back short, as
// on a full disk. SIGXFSZ is ignored meanwhile, as the program ignores it,
// unless the test checks the program's own handling of it.
class FileSizeLimit {
public:
    enum class Signal { Ignore, LeaveAsItIs };

    explicit FileSizeLimit(rlim_t bytes, Signal signal = Signal::Ignore);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    bool signalIgnored = false;
    void (*savedHandler)(int) = nullptr;
};

// What the shims below share: while one lives, its system call fails with
// the error it was given, and refused() tells how many calls it refused so
// far. When it ends, the call does the real thing again.
class RefusedCall {
public:
    // One system call's fault: the error to give (0 for none) and the count
    // of calls refused.
    struct Fault {
        int error = 0;
        int refused = 0;
    };

    RefusedCall(const RefusedCall&) = delete;
    RefusedCall& operator=(const RefusedCall&) = delete;

    int refused() const { return fault.refused; }

protected:
    RefusedCall(Fault& call, int error) : fault(call) {
        fault.error = error;
        fault.refused = 0;
    }
    ~RefusedCall() { fault.error = 0; }

private:
    Fault& fault;
};

// While it lives, fdatasync() fails with EIO, as when the disk cannot write
// the data back; the bytes written before look fine until then.
class FailingSync : public RefusedCall {
public:
    FailingSync();
};

// While it lives, fchmod() or fchown() fails with the given error, as on a
// file system that cannot keep modes or owners (ENOSYS on FUSE without
// setattr, EPERM or EOPNOTSUPP on some shares).
class FailingModeChange : public RefusedCall {
public:
    explicit FailingModeChange(int error);
};

class FailingOwnerChange : public RefusedCall {
public:
    explicit FailingOwnerChange(int error);
};

// While it lives, making a file (open() with O_CREAT or O_TMPFILE) fails with
// the given error, as in a folder the user may not write (EACCES) or on a
// disk mounted read-only (EROFS). Opening what exists works as ever.
class FailingCreate : public RefusedCall {
public:
    explicit FailingCreate(int error);
};

// While it lives, every write() to a regular file fails with ENOSPC, as on a
// full disk; pipes, sockets and terminals are written as ever.
class FullDisk : public RefusedCall {
public:
    FullDisk();
};

// While it lives, rename() fails with the given error and leaves both names
// as they were, as when the name to replace is a mount point (EBUSY).
class FailingRename : public RefusedCall {
public:
    explicit FailingRename(int error);
};

// While it lives, every fsync() of a folder is shown to the callback (with
// the folder's path) before it runs; with Outcome::Fail it then fails with
// EIO instead of running.
class FolderSyncWatch {
public:
    enum class Outcome { Sync, Fail };

    explicit FolderSyncWatch(std::function<void(const std::string& folder)> seen,
                             Outcome outcome = Outcome::Sync);
    ~FolderSyncWatch();
    FolderSyncWatch(const FolderSyncWatch&) = delete;
    FolderSyncWatch& operator=(const FolderSyncWatch&) = delete;
};

// Calls rename() in this process end it there, killed by SIGKILL, as a
// power cut or a kill would between the steps of a write. For a child
// process made with fork(); it never ends.
void killAtNextRename();
