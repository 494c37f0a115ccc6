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
// untouched. Both the settings file and the history export are written here.
//
// The steps: the bytes go to a new file beside the target that has no name
// (O_TMPFILE) while it is written, are synced to the disk, and only then take
// the old file's place; the folder is synced last, so that the new name
// survives a power loss too. A new name is linked straight in; an old file is
// replaced by a rename from a name linked for that moment alone. Where the
// file system cannot make a file without a name, a named one is written
// instead and renamed the same way.
//
// Such a name is the target's name between a dot and ".numira-tmp-" with ten
// lower-case letters or digits (".NMR.dat.numira-tmp-k3v9q0x2ma"), a name no
// user gives a file. Only a kill at the wrong moment leaves one behind (on
// the O_TMPFILE path only between the link and the rename, with the complete
// new bytes in it); the next successful write of the same file removes such
// leftovers once they are an hour old: a younger one may belong to a write
// that another copy of the program is doing right now. Only regular files of
// exactly that name, owned by this process's user, are removed; a user's own
// file beside the target ("NMR.dat.backup", "NMR.dat.orig01") is never
// touched. Earlier versions named their temporary files after the target, a
// dot and six letters or digits; those cannot be told from a user's own file
// ("NMR.dat.orig01"), so they are left alone.
//
// A file that exists keeps its permission bits, and its owner and group where
// this process may give them (root may; anyone may give a group they belong
// to). A file system that cannot change them (FUSE without setattr, some
// network and desktop shares answer ENOSYS, EPERM or EOPNOTSUPP) is no
// failure: the file is replaced, and what could not be kept is logged at info
// level (numira.storage). A failed sync of the folder is logged too, as a
// warning, and is no failure either: the file's own bytes are on the disk.
// A rename gives the name a new file: a target with other hard links is
// split from them, which keep the old content.
//
// A name that exists as anything but a regular file is refused rather than
// replaced: a FIFO, a socket or a device (root exporting to /dev/null) keeps
// what it is. A symlink to a regular file is followed, and the file it names
// is replaced.
//
// The caller must not be killed by a file size limit: SIGXFSZ is ignored at
// start-up, so such a write comes back short and fails here like a full disk.
//
// Why not Qt's QSaveFile, which this writer replaced (seen on Qt 6.4.2, and
// not looked at again on later Qt, since nothing here depends on it): its
// commit syncs the file but does not look at the outcome, so a disk that
// fails there is reported as saved, and a checked sync of our own on top of
// it made an export 1.29 times as slow (bench/README.md); it drops a replaced
// file's set-group-id bit (and gives it the owner's write bit), gives it to
// the user who writes it, whoever owned it, and never syncs the folder after
// its rename; opened buffered, it committed a file cut short after a short
// write. Its temporary names (the target's, a dot and six letters or digits)
// are those that cannot be told from a user's own files (above).
AtomicWriteResult writeFileAtomically(const QString& path,
                                      std::initializer_list<std::string_view> parts);

// For tests only: while one lives, writes use a named temporary file, as they
// do on a file system that cannot make a file without a name, so that the
// suite runs that path on any file system. The program never makes one.
class NamedTemporaryFilesForTesting {
public:
    NamedTemporaryFilesForTesting();
    ~NamedTemporaryFilesForTesting();
    NamedTemporaryFilesForTesting(const NamedTemporaryFilesForTesting&) = delete;
    NamedTemporaryFilesForTesting& operator=(const NamedTemporaryFilesForTesting&) = delete;
};
