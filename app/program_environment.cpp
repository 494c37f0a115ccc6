// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/program_environment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <csignal>

#include <pwd.h>
#include <unistd.h>

namespace {

// The home folder the user database gives, when it is an absolute path.
QByteArray homeFromUserDatabase() {
    const passwd* user = getpwuid(getuid());
    if (user == nullptr || user->pw_dir == nullptr) {
        return {};
    }
    const QByteArray home(user->pw_dir);
    return QDir::isAbsolutePath(QFile::decodeName(home)) ? home : QByteArray();
}

}  // namespace

void prepareProgramEnvironment() {
    std::signal(SIGXFSZ, SIG_IGN);

    // No organisation: the per-user folder stays ~/.config/numira/, where the
    // colours chosen by earlier versions already are.
    QCoreApplication::setApplicationName(QStringLiteral("numira"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NUMIRA_VERSION));
    QCoreApplication::setOrganizationName(QString());

    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty() && QDir::isRelativePath(value))
            qunsetenv(name);
    }
    // A relative HOME would put the per-user folder under whatever folder the program was
    // started in; the user database knows the real one.
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty() && QDir::isRelativePath(home)) {
        const QByteArray realHome = homeFromUserDatabase();
        if (realHome.isEmpty())
            qunsetenv("HOME");
        else
            qputenv("HOME", realHome);
    }
    keepQtSettingsOffTheDisk();
}

void keepQtSettingsOffTheDisk() {
    const QString nowhere = QStringLiteral("/dev/null/numira-writes-no-qt-settings");
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}
