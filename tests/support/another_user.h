// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// Files of another user, for the tests that check such a file is left alone
// or keeps its owner and group.
//
// Root gives a file away with chown. An ordinary user has one id only, in
// the system and in any user namespace they make on their own (the kernel
// lets them map their own id and nothing else), so every file they can make
// is theirs. A second id comes from the subordinate ids that /etc/subuid and
// /etc/subgid grant them: the set-user-id helpers newuidmap and newgidmap
// (package uidmap) map the first of them into a user namespace beside their
// own id, and inside it they are root and may give a file to that id. The
// kernel makes no user namespace inside a chroot (unshare answers EPERM), as
// in the Debian-system test, so there only root can make such a file.
#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <pwd.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

// The owner and group of another user: nobody's for root, else the first
// subordinate ids of this one.
struct OtherIds {
    uid_t uid = 0;
    gid_t gid = 0;
    QString unavailable;  // why there are none here, or empty
};

namespace another_user_detail {

// The start of this user's first range in /etc/subuid or /etc/subgid, whose
// lines read "name:start:count" or "id:start:count".
inline std::optional<unsigned long> firstSubordinateId(const char* file, const std::string& name,
                                                       unsigned long id) {
    std::ifstream ranges(file);
    std::string line;
    while (std::getline(ranges, line)) {
        const auto first = line.find(':');
        const auto second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string owner = line.substr(0, first);
        if (owner != name && owner != std::to_string(id))
            continue;
        try {
            if (std::stoul(line.substr(second + 1)) > 0)
                return std::stoul(line.substr(first + 1, second - first - 1));
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

inline std::string userName() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? std::string(entry->pw_name) : std::string();
}

}  // namespace another_user_detail

inline OtherIds otherIds() {
    using namespace another_user_detail;
    if (::geteuid() == 0)
        return {65534, 65534, {}};
    const std::string name = userName();
    const auto uid = firstSubordinateId("/etc/subuid", name, ::getuid());
    const auto gid = firstSubordinateId("/etc/subgid", name, ::getuid());
    if (!uid || !gid)
        return {0, 0,
                QStringLiteral("an ordinary user's own user namespace maps their one id only, and "
                               "/etc/subuid and /etc/subgid grant this user no subordinate id "
                               "for a second")};
    for (const char* helper : {"newuidmap", "newgidmap"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(helper)).isEmpty())
            return {0, 0, QStringLiteral("no %1 (package uidmap)").arg(QLatin1StringView(helper))};
    }
    return {uid_t(*uid), gid_t(*gid), {}};
}

// Gives the file at path the other user's owner, group, or both; gives back
// why it could not, or an empty text.
inline QString giveToOtherIds(const QString& path, bool owner, bool group) {
    const OtherIds other = otherIds();
    if (!other.unavailable.isEmpty())
        return other.unavailable;
    const QByteArray name = QFile::encodeName(path);
    if (::geteuid() == 0) {
        if (::chown(name.constData(), owner ? other.uid : uid_t(-1),
                    group ? other.gid : gid_t(-1)) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }

    // A child makes the namespace; once this process has had the helpers map
    // it, the child (root there) gives the file to the namespace's id 1.
    int toParent[2];
    int toChild[2];
    if (::pipe(toParent) != 0)
        return QStringLiteral("no pipe");
    if (::pipe(toChild) != 0) {
        ::close(toParent[0]);
        ::close(toParent[1]);
        return QStringLiteral("no pipe");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(toParent[0]);
        ::close(toChild[1]);
        int error = ::unshare(CLONE_NEWUSER) == 0 ? 0 : errno;
        if (::write(toParent[1], &error, sizeof error) != sizeof error || error != 0)
            ::_exit(1);
        char go = 0;
        if (::read(toChild[0], &go, 1) != 1 || go != 'g')
            ::_exit(1);
        error = ::chown(name.constData(), owner ? 1 : uid_t(-1), group ? 1 : gid_t(-1)) == 0
                    ? 0
                    : errno;
        ::_exit(::write(toParent[1], &error, sizeof error) == sizeof error ? 0 : 1);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    QString failure;
    int error = 0;
    if (child < 0) {
        failure = QStringLiteral("no fork");
    } else if (::read(toParent[0], &error, sizeof error) != sizeof error) {
        failure = QStringLiteral("the child ended before making a user namespace");
    } else if (error != 0) {
        failure = QStringLiteral(
                      "no user namespace can be made here (%1): the kernel makes none "
                      "inside a chroot, nor where a container or a security module "
                      "forbids it")
                      .arg(QString::fromLocal8Bit(std::strerror(error)));
    } else {
        // Id 0 in the namespace is this user's own, id 1 the subordinate one.
        const auto map = [child](unsigned long own, unsigned long subordinate) {
            return QStringList{QString::number(child), QStringLiteral("0"),
                               QString::number(own),   QStringLiteral("1"),
                               QStringLiteral("1"),    QString::number(subordinate),
                               QStringLiteral("1")};
        };
        if (QProcess::execute(QStringLiteral("newuidmap"), map(::getuid(), other.uid)) != 0 ||
            QProcess::execute(QStringLiteral("newgidmap"), map(::getgid(), other.gid)) != 0) {
            failure = QStringLiteral("newuidmap or newgidmap refused to map the subordinate ids");
        } else {
            const char go = 'g';
            if (::write(toChild[1], &go, 1) != 1 ||
                ::read(toParent[0], &error, sizeof error) != sizeof error)
                failure = QStringLiteral("the child ended before giving the file away");
            else if (error != 0)
                failure = QString::fromLocal8Bit(std::strerror(error));
        }
    }
    ::close(toParent[0]);
    ::close(toChild[1]);
    if (child > 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    return failure;
}
