// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/program_environment.h"
#include "storage/atomic_write.h"
#include "storage/settings_file.h"
#include "support/warnings.h"
#include "support/write_faults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// What start-up prepares before Qt runs. The test program is started under
// the odd name "/", as `exec -a /` would, which gives Qt no application name
// of its own.
class TestProgramEnvironment : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private Q_SLOTS:
    void init() { failOnAnyWarning(); }

    // The per-user settings folder follows XDG_CONFIG_HOME only when it is an
    // absolute path, and never the name the program was started under.
    void perUserSettingsFolder_data() {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QString>("expected");
        const QString home = QDir::homePath() + u"/.config/numira/NMR.dat"_s;
        QTest::newRow("unset") << QByteArray() << home;
        QTest::newRow("relative") << QByteArray("config-here") << home;
        QTest::newRow("relative_with_dots") << QByteArray("./a/../b") << home;
        QTest::newRow("absolute") << QFile::encodeName(folder.path())
                                  << folder.filePath(u"numira/NMR.dat"_s);
    }
    void perUserSettingsFolder() {
        QFETCH(QByteArray, configHome);
        QFETCH(QString, expected);
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", saved); });
        if (configHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome);

        prepareProgramEnvironment();

        QCOMPARE(SettingsFile::forThisProgram().userFilePath(), expected);
    }

    // A relative HOME is no home: the per-user folder is the one in the user
    // database, never under the folder the program was started in.
    void relativeHomeIsIgnored_data() {
        QTest::addColumn<QByteArray>("home");
        QTest::newRow("plain_name") << QByteArray("relhome");
        QTest::newRow("dot") << QByteArray(".");
        QTest::newRow("dotted_path") << QByteArray("./a/../b");
    }
    void relativeHomeIsIgnored() {
        QFETCH(QByteArray, home);
        const QByteArray savedHome = qgetenv("HOME");
        const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
        auto restore = qScopeGuard([&] {
            qputenv("HOME", savedHome);
            if (savedConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", savedConfig);
        });
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home);

        prepareProgramEnvironment();

        const passwd* user = getpwuid(getuid());
        QVERIFY(user != nullptr);
        const QString realHome = QFile::decodeName(user->pw_dir);
        QCOMPARE(QFile::decodeName(qgetenv("HOME")), realHome);
        QCOMPARE(SettingsFile::forThisProgram().userFilePath(),
                 realHome + QStringLiteral("/.config/numira/NMR.dat"));
    }

    // Past a file size limit the write comes back short and fails; the
    // program is not killed.
    void fileSizeLimitFailsTheWriteInsteadOfKilling() {
        prepareProgramEnvironment();
        const QString path = folder.filePath(u"big.TXT"_s);
        AtomicWriteResult result;
        {
            FileSizeLimit limit(1024, FileSizeLimit::Signal::LeaveAsItIs);
            result = writeFileAtomically(path, {std::string(4096, '7')});
        }
        QVERIFY(!result);
        QCOMPARE(result.error, AtomicWriteError::Write);
        QVERIFY(!QFile::exists(path));
    }
};

int main(int argc, char* argv[]) {
    std::vector<char*> arguments(argv, argv + argc);
    char oddName[] = "/";
    arguments.at(0) = oddName;
    int count = argc;
    arguments.push_back(nullptr);
    QCoreApplication application(count, arguments.data());
    TestProgramEnvironment test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "tst_program_environment.moc"
