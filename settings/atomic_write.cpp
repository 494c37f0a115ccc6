// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "settings/atomic_write.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

AtomicWriteResult failed(AtomicWriteError error, QString reason) {
    return {error, std::move(reason)};
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes all of data or says why not. The file is unbuffered, so a write cut
// short (a full disk, a file size limit) shows in its count; the next write
// then fails outright and brings the system's reason with it.
bool writeAll(QSaveFile& file, std::string_view data) {
    while (!data.empty()) {
        const qint64 written = file.write(data.data(), static_cast<qint64>(data.size()));
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

AtomicWriteResult writeFileAtomically(const QString& path,
                                      std::initializer_list<std::string_view> parts) {
    // stat() follows symlinks, as QSaveFile does to find the file it replaces.
    struct stat target {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode))
        return failed(AtomicWriteError::NotRegularFile, QStringLiteral("not a regular file"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(AtomicWriteError::Open, file.errorString());

    // An uncommitted QSaveFile removes its temporary file when it goes: each
    // return below leaves the old file as it was.
    for (const std::string_view part : parts) {
        if (!writeAll(file, part)) {
            const QString reason = file.error() == QFileDevice::NoError
                                       ? QStringLiteral("short write")
                                       : file.errorString();
            file.cancelWriting();
            return failed(AtomicWriteError::Write, reason);
        }
    }

    // The old file's bits, set once the bytes are in: a write by anyone but
    // root clears the set-user-id and set-group-id bits again.
    if (exists && ::fchmod(file.handle(), target.st_mode & 07777) != 0) {
        const int error = errno;
        file.cancelWriting();
        return failed(AtomicWriteError::Write, systemReason(error));
    }

    // QSaveFile syncs too, but does not look at the outcome: a disk that
    // fails here would be reported as saved.
    if (::fdatasync(file.handle()) != 0) {
        const int error = errno;
        file.cancelWriting();
        return failed(AtomicWriteError::Sync, systemReason(error));
    }
    if (!file.commit())
        return failed(AtomicWriteError::Commit, file.errorString());
    return {};
}

int removeStaleTemporaries(const QString& path, std::chrono::seconds minimumAge) {
    const QFileInfo target(path);
    const QDir folder = target.dir();
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDateTime newest = QDateTime::currentDateTime().addSecs(-minimumAge.count());
    int removed = 0;
    const auto candidates =
        folder.entryInfoList({target.fileName() + QStringLiteral(".??????")},
                             QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& candidate : candidates) {
        if (!candidate.isFile() || !pattern.match(candidate.fileName()).hasMatch())
            continue;
        if (candidate.lastModified() > newest)
            continue;
        if (QFile::remove(candidate.filePath()))
            ++removed;
    }
    return removed;
}
