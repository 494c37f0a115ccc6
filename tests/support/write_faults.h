// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// Disk faults on demand, for the tests of code that writes files. Link
// write_faults.cpp into the test program (it replaces fdatasync there).
#pragma once

#include <sys/resource.h>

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

// While it lives, fdatasync() fails with EIO, as when the disk cannot write
// the data back; the bytes written before look fine until then.
class FailingSync {
public:
    FailingSync();
    ~FailingSync();
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;

    // How many syncs were refused so far.
    int refused() const;
};
