// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QString>

#include <initializer_list>
#include <string_view>

// Why an atomic write did not replace the file. Every value but None leaves
// the old file exactly as it was.
enum class AtomicWriteError {
    None,            // the whole new file is in place
    NotRegularFile,  // the name (after its symlinks) is a folder, FIFO, device or socket
    Open,            // the name could not be looked up, or no new file could be made beside it
    Write,           // not every byte reached the file (full disk, file size limit, I/O error)
    Sync,            // the system did not confirm that the bytes are on the disk
    Commit,          // the new file could not take the old one's place
};

struct AtomicWriteResult {
    AtomicWriteError error = AtomicWriteError::None;
    // The system's error number where one was given (ENOSPC, EACCES, ENAMETOOLONG,
    // EISDIR for a folder ...), else 0: what a caller tells the user is chosen
    // from it, never from a second look at the disk.
    int systemError = 0;
    QString reason;  // the system's words when it failed (English, for logs, not for the user)

    explicit operator bool() const { return error == AtomicWriteError::None; }
};

// Replaces the file at path by the parts, one after the other, or leaves it
// untouched. The bytes go to a new file beside the target that has no name
// (O_TMPFILE) while it is written, are synced to the disk, and only then take
// the old file's place: a new name is linked straight in; an old file is
// replaced by a rename from a name linked for that moment alone, the only
// step a kill can leave a file behind in (named after the target, a dot and
// six letters or digits). Where the file system cannot make a file without a
// name, a named one is written instead. Nothing here ever removes a file it
// did not make in this call.
//
// A file that exists keeps its permission bits. A name that exists as anything
// but a regular file is refused rather than replaced: a FIFO, a socket or a
// device (root exporting to /dev/null) keeps what it is. A symlink to a
// regular file is followed, and the file it names is replaced.
//
// The caller must not be killed by a file size limit: SIGXFSZ is ignored at
// start-up, so such a write comes back short and fails here like a full disk.
AtomicWriteResult writeFileAtomically(const QString& path,
                                      std::initializer_list<std::string_view> parts);
