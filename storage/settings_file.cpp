// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "storage/settings_file.h"

#include "settings/settings_reader.h"
#include "storage/atomic_write.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

Q_LOGGING_CATEGORY(settingsLog, "numira.settings")

namespace {

const QString fileName = QStringLiteral("NMR.dat");

ColourSettings readFile(const QString& path) {
    // A device or a pipe named NMR.dat could block the window's opening; only
    // a regular file is read.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};

    SettingsReader reader;
    char buffer[512];
    while (!reader.isDone()) {
        const qint64 count = file.read(buffer, sizeof buffer);
        if (count <= 0)
            break;
        reader.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
    }
    return reader.result();
}

SettingsWriteResult writeFile(const QString& path, const std::string& bytes,
                              SettingsWriteOutcome outcome) {
    const AtomicWriteResult written = writeFileAtomically(path, {bytes});
    if (!written)
        return {SettingsWriteOutcome::Failed, path, written.reason};
    return {outcome, path, {}};
}

// Syncs a folder, so that the names in it survive a power cut.
void syncFolder(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        qCWarning(settingsLog, "the folder \"%s\" is made but could not be synced: %s",
                  qUtf8Printable(QDir::toNativeSeparators(path)), std::strerror(error));
}

// Makes a folder with every missing folder above it, and syncs each folder
// made and the one it was made in: a folder's name is an entry of its parent,
// lost to a power cut like a file's until the parent is synced. Where a
// folder cannot be made, the write into it says why.
void makeFolderDurably(const QString& path) {
    QStringList missing;  // the deepest first
    QString level = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo::exists(level)) {
        missing << level;
        const QString parent = QFileInfo(level).path();
        if (parent == level)
            return;
        level = parent;
    }
    if (missing.isEmpty() || !QDir().mkpath(path))
        return;
    for (const QString& made : missing)
        syncFolder(made);
    syncFolder(level);
}

void logFailure(const SettingsWriteResult& result) {
    qCWarning(settingsLog, "the colour settings were not saved: cannot write \"%s\": %s",
              qUtf8Printable(QDir::toNativeSeparators(result.path)), qUtf8Printable(result.error));
}

}  // namespace

SettingsFile::SettingsFile(QString programFolder, QString userFolder)
    : programFolderPath(std::move(programFolder)), userFolderPath(std::move(userFolder)) {}

SettingsFile SettingsFile::forThisProgram() {
    return SettingsFile(QCoreApplication::applicationDirPath(),
                        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString SettingsFile::programFilePath() const {
    return QDir(programFolderPath).filePath(fileName);
}

QString SettingsFile::userFilePath() const {
    // An empty per-user location (no home folder) must not turn into a
    // relative path in the working folder.
    if (userFolderPath.isEmpty())
        return {};
    return QDir(userFolderPath).filePath(fileName);
}

ColourSettings SettingsFile::read() const {
    const QString userPath = userFilePath();
    if (!userPath.isEmpty() && QFileInfo::exists(userPath))
        return readFile(userPath);
    return readFile(programFilePath());
}

SettingsWriteResult SettingsFile::write(const ColourSettings& settings) const {
    const std::string bytes = settingsFileBytes(settings);
    const QString userPath = userFilePath();

    // Once the per-user file exists it is the one read at opening, so it is
    // the one to keep up to date, even if the program's folder became writable.
    if (!userPath.isEmpty() && QFileInfo::exists(userPath)) {
        const SettingsWriteResult result =
            writeFile(userPath, bytes, SettingsWriteOutcome::ForUser);
        if (!result)
            logFailure(result);
        return result;
    }

    const SettingsWriteResult besideProgram =
        writeFile(programFilePath(), bytes, SettingsWriteOutcome::BesideProgram);
    if (besideProgram || userPath.isEmpty()) {
        if (!besideProgram)
            logFailure(besideProgram);
        return besideProgram;
    }
    // An installed program's folder refuses every user: this is the usual way,
    // not a failure, but a maintainer asking where the colours went finds it here.
    qCInfo(settingsLog, "cannot write \"%s\" (%s); writing \"%s\" instead",
           qUtf8Printable(QDir::toNativeSeparators(besideProgram.path)),
           qUtf8Printable(besideProgram.error), qUtf8Printable(QDir::toNativeSeparators(userPath)));

    makeFolderDurably(userFolderPath);
    const SettingsWriteResult forUser = writeFile(userPath, bytes, SettingsWriteOutcome::ForUser);
    if (!forUser)
        logFailure(forUser);
    return forUser;
}
