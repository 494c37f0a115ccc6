// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "support/write_faults.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

bool syncFails = false;
int syncsRefused = 0;

}  // namespace

// Takes the place of the C library's fdatasync in the test program; the
// real one runs unless a FailingSync lives.
extern "C" int fdatasync(int fd) {
    if (syncFails) {
        ++syncsRefused;
        errno = EIO;
        return -1;
    }
    using Sync = int (*)(int);
    static const auto real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fdatasync"));
    if (real == nullptr)
        std::abort();
    return real(fd);
}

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

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved);
    if (signalIgnored)
        std::signal(SIGXFSZ, savedHandler);
}

FailingSync::FailingSync() {
    syncFails = true;
    syncsRefused = 0;
}

FailingSync::~FailingSync() {
    syncFails = false;
}

int FailingSync::refused() const {
    return syncsRefused;
}
