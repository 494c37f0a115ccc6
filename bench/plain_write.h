// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// The floor for a file that must be on the disk when its writer says so: the
// bytes, ready in memory, written into a file made anew (as the export makes
// its file anew), the file synced, and its folder synced so that the new name
// survives a power loss too; nothing else around them. The export is measured
// against it.
#include <QByteArray>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace bench {

// Syncs the folder that holds the file at path.
inline bool syncFolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder =
        slash < 0 ? QByteArrayLiteral(".") : path.left(std::max<qsizetype>(slash, 1));
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return synced;
}

// Removes the file at path if it is there, makes it anew, writes all of bytes,
// syncs the data, closes it and syncs its folder. False when a step failed.
inline bool writeAndSync(const QByteArray& path, std::string_view bytes) {
    ::unlink(path.constData());
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            break;
        done += std::size_t(written);
    }
    const bool synced = fd >= 0 && done == bytes.size() && ::fdatasync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return synced && syncFolderOf(path);
}

}  // namespace bench
