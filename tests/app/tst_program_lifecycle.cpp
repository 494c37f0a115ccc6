// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The whole run with the real main window: start splash, main window, exit splash, end.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "app/about_window.h"
#include "app/main_window_factory.h"
#include "app/program_lifecycle.h"
#include "app/splash_window.h"
#include "support/warnings.h"
#include "support/widget_test_fixture.h"

namespace {

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* watched) { watched->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

bool anyWindowVisible() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWidget* window) { return window->isVisible(); });
}

// A lifecycle with the program's own main window on the settings of the test's own, counting
// the windows it creates.
struct Run {
    explicit Run(const UiTestFixture& fixture) : settings(fixture.settings()) {}
    SettingsFile settings;
    int mainWindowsCreated = 0;
    QPointer<QWidget> mainWindow;
    ProgramLifecycle lifecycle{[this](ProgramLifecycle& self) {
        ++mainWindowsCreated;
        mainWindow = createMainWindow(self, settings);
        return mainWindow.data();
    }};
    QSignalSpy finished{&lifecycle, &ProgramLifecycle::finished};

    bool waitForMainWindow() {
        lifecycle.start();
        return QTest::qWaitFor([this] { return mainWindow && mainWindow->isVisible(); }, 10000) &&
               QTest::qWaitForWindowExposed(mainWindow);
    }
};

}  // namespace

class TestProgramLifecycle : public QObject {
    Q_OBJECT
    UiTestFixture fixture;

private Q_SLOTS:
    void init() { failOnAnyWarning(); }

    void cleanup() {
        // Whatever a failed test left open goes before the next one starts.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            window->close();
        }
        QTRY_VERIFY(!anyWindowVisible());
    }

    void exitSplashAfterMainWindow_data() {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("close_box") << true;
        QTest::newRow("exit_menu") << false;
    }

    void exitSplashAfterMainWindow() {
        QFETCH(bool, byCloseBox);
        Run run{fixture};
        QVERIFY(run.waitForMainWindow());
        QVERIFY(!run.lifecycle.splash());
        QCOMPARE(run.mainWindow->objectName(), QStringLiteral("Form1"));

        QElapsedTimer clock;
        clock.start();
        if (byCloseBox) {
            // What the window manager's close box does: a close request to the native window.
            QVERIFY(run.mainWindow->windowHandle()->close());
        } else {
            auto* exit = run.mainWindow->findChild<QAction*>(QStringLiteral("mnuExit"));
            QVERIFY(exit);
            exit->trigger();
        }

        // At once, in the same handler: a fresh splash, picture only, start timers off.
        QPointer<SplashWindow> splash = run.lifecycle.splash();
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QVERIFY(!run.mainWindow || !run.mainWindow->isVisible());
        QCOMPARE(splash->geometry().center(), splash->screen()->availableGeometry().center());
        auto* bar = splash->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        auto* caption = splash->findChild<QLabel*>(QStringLiteral("Label1"));
        ShowCounter barShows(bar);
        ShowCounter captionShows(caption);
        QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("Text1"))->text(), QStringLiteral("0"));
        for (const char* name : {"Timer1", "Timer2", "Timer3"}) {
            QVERIFY2(!splash->findChild<QTimer*>(QLatin1String(name))->isActive(), name);
        }

        // 800 ms later the splash goes and, with it, the program.
        QVERIFY(run.finished.wait(5000));
        QVERIFY2(clock.elapsed() >= 798, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!splash);
        QCOMPARE(barShows.shows, 0);
        QCOMPARE(captionShows.shows, 0);
        QCOMPARE(run.mainWindowsCreated, 1);
        QCOMPARE(run.finished.count(), 1);
        QTRY_VERIFY(!run.mainWindow);
        QVERIFY(!anyWindowVisible());
    }

    void startSplashClosedEarlyEndsWithoutMainWindow() {
        Run run{fixture};
        run.lifecycle.start();
        QPointer<SplashWindow> splash = run.lifecycle.splash();
        QVERIFY(splash);
        splash->close();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.count(), 1, 2000);
        // Its timers went with it: nothing is left that could open the main window.
        QVERIFY(!splash);
        QCOMPARE(run.mainWindowsCreated, 0);
        QVERIFY(!anyWindowVisible());
    }

    void exitSplashClosedEarlyEndsAtOnce() {
        Run run{fixture};
        QVERIFY(run.waitForMainWindow());
        run.mainWindow->close();
        QElapsedTimer clock;
        clock.start();
        run.lifecycle.splash()->close();
        QTRY_COMPARE_WITH_TIMEOUT(run.finished.count(), 1, 2000);
        QVERIFY2(clock.elapsed() < 700, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(run.mainWindowsCreated, 1);
    }

    void aboutOpensModalOverMainWindow() {
        Run run{fixture};
        QVERIFY(run.waitForMainWindow());
        auto* about = run.mainWindow->findChild<QAction*>(QStringLiteral("mnuAbout"));
        QVERIFY(about);

        about->trigger();
        QPointer<QWidget> first = QApplication::activeModalWidget();
        QVERIFY(qobject_cast<AboutWindow*>(first));
        QCOMPARE(first->windowModality(), Qt::ApplicationModal);
        QVERIFY(first->isVisible());
        first->close();
        QVERIFY(!first->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        // The same window opens again.
        about->trigger();
        auto* second = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
        QCOMPARE(second, first.data());
        QVERIFY(second->isVisible());
        second->close();
        QCOMPARE(run.finished.count(), 0);
        QVERIFY(run.mainWindow->isVisible());
    }
};

QTEST_MAIN(TestProgramLifecycle)
#include "tst_program_lifecycle.moc"
