// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "settings/settings_file.h"

#include "settings/atomic_write.h"
#include "settings/settings_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>
#include <string>
#include <utility>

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

// A temporary file this old is no write in progress: a write of a few dozen
// bytes takes milliseconds.
constexpr std::chrono::minutes staleTemporaryAge(1);

SettingsWriteResult writeFile(const QString& path, const std::string& bytes,
                              SettingsWriteOutcome outcome) {
    removeStaleTemporaries(path, staleTemporaryAge);
    const AtomicWriteResult written = writeFileAtomically(path, {bytes});
    if (!written)
        return {SettingsWriteOutcome::Failed, path, written.reason};
    return {outcome, path, {}};
}

}  // namespace

QString settingsNotSavedText() {
    return QStringLiteral("Цветовете не са запазени");
}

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
        return writeFile(userPath, bytes, SettingsWriteOutcome::ForUser);
    }

    SettingsWriteResult result =
        writeFile(programFilePath(), bytes, SettingsWriteOutcome::BesideProgram);
    if (result || userPath.isEmpty())
        return result;

    if (!QDir().mkpath(userFolderPath)) {
        return {SettingsWriteOutcome::Failed, userPath,
                QStringLiteral("cannot create the folder %1").arg(userFolderPath)};
    }
    return writeFile(userPath, bytes, SettingsWriteOutcome::ForUser);
}
