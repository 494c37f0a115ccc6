// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QString>

#include <chrono>
#include <initializer_list>
#include <string_view>

// Why an atomic write did not replace the file. Every value but None leaves
// the old file exactly as it was and no temporary file behind.
enum class AtomicWriteError {
    None,            // the whole new file is in place
    NotRegularFile,  // the name (after its symlinks) is a folder, FIFO, device or socket
    Open,            // no temporary file could be made beside the target
    Write,           // not every byte reached the file (full disk, file size limit, I/O error)
    Sync,            // the system did not confirm that the bytes are on the disk
    Commit,          // the new file could not take the old one's place
};

struct AtomicWriteResult {
    AtomicWriteError error = AtomicWriteError::None;
    QString reason;  // the system's words when it failed (English, for logs, not for the user)

    explicit operator bool() const { return error == AtomicWriteError::None; }
};

// Replaces the file at path by the parts, one after the other, or leaves it
// untouched. The bytes go to a temporary file beside the target,
// are synced to the disk, and only then take the old file's place in one
// rename. A file that exists keeps its permission bits. A name that exists
// as anything but a regular file is refused rather than replaced: a FIFO, a
// socket or a device (root exporting to /dev/null) keeps what it is.
//
// The caller must not be killed by a file size limit: SIGXFSZ is ignored at
// start-up, so such a write comes back short and fails here like a full disk.
AtomicWriteResult writeFileAtomically(const QString& path,
                                      std::initializer_list<std::string_view> parts);

// A write killed between making its temporary file and the rename leaves the
// temporary behind, named after the target and a dot and six letters or
// digits (NMR.dat.a1B2c3). Removes such regular files beside path that are at
// least minimumAge old, so that a write in progress now is left alone.
// Returns how many were removed.
int removeStaleTemporaries(const QString& path, std::chrono::seconds minimumAge);
