// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The start splash on Qt's real timers. Times are nominal; the checks allow for a busy
// machine late, never early.
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/program_lifecycle.h"
#include "app/splash_window.h"
#include "resources/program_icon.h"
#include "support/desktop_font.h"
#include "support/warnings.h"
#include "ui/designed_look.h"

namespace {

// Notes the moment a widget is first shown.
class ShowClock : public QObject {
public:
    // The clock is held by reference, so it must outlive this filter and should be started before
    // the widget can show.
    ShowClock(QWidget* watched, const QElapsedTimer& clock) : clock(clock) {
        watched->installEventFilter(this);
    }
    // -1 means the widget has not shown yet; only the first Show is kept, so a later re-show does
    // not move it.
    qint64 shownAt = -1;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Show && shownAt < 0) {
            shownAt = clock.elapsed();
        }
        // Returning false lets the Show event still reach the widget.
        return false;
    }

private:
    const QElapsedTimer& clock;
};

struct Parts {
    QLabel* caption;
    QProgressBar* bar;
    QLabel* counter;
};

// Each findChild searches all descendants by object name and gives nullptr if none matches, which
// the tests check before use.
Parts partsOf(const SplashWindow& splash) {
    return {splash.findChild<QLabel*>(QStringLiteral("Label1")),
            splash.findChild<QProgressBar*>(QStringLiteral("ProgressBar1")),
            splash.findChild<QLabel*>(QStringLiteral("Text1"))};
}

}  // namespace

class TestSplashWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnAnyWarning(); }

    void opensBorderlessCentredWithPictureOnly() {
        SplashWindow splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));

        // The window is one pixel wider and taller than the 425x283 picture, which leaves the edge
        // strips checked in paintsPictureUnscaledAtTopLeft.
        QCOMPARE(splash.size(), QSize(426, 284));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(splash.minimumSize(), splash.maximumSize());
        QCOMPARE(splash.windowType(), Qt::SplashScreen);
        // What a screen reader or a Wayland shell says of it.
        QCOMPARE(splash.windowTitle(), QStringLiteral("Нумира"));
        QCOMPARE(splash.accessibleName(), QStringLiteral("Нумира"));
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash.geometry().center(), splash.screen()->availableGeometry().center());

        const Parts parts = partsOf(splash);
        QVERIFY(parts.caption && parts.bar && parts.counter);
        // isHidden is checked rather than isVisible because the window is shown: the parts are
        // explicitly hidden, not merely unshown.
        QVERIFY(parts.caption->isHidden());
        QVERIFY(parts.bar->isHidden());
        QVERIFY(parts.counter->isHidden());
        QCOMPARE(parts.caption->text(), QStringLiteral("Зареждане..."));
        QCOMPARE(parts.bar->minimum(), 0);
        // With steps of 7, the bar's last value below this maximum is 71 × 7 = 497, the value
        // barRestsAt497WhileCounterClimbsOn waits for.
        QCOMPARE(parts.bar->maximum(), 500);
        QCOMPARE(parts.bar->accessibleName(), QStringLiteral("Зареждане"));
        QCOMPARE(parts.bar->value(), 0);
        QCOMPARE(parts.counter->text(), QStringLiteral("0"));
        QCOMPARE(parts.caption->geometry(), QRect(16, 232, 97, 17));
        QCOMPARE(parts.bar->geometry(), QRect(16, 248, 401, 17));
    }

    void paintsPictureUnscaledAtTopLeft() {
        const QImage picture(QStringLiteral(":/images/splash.png"));
        QCOMPARE(picture.size(), QSize(425, 283));

        SplashWindow splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        // The grab is converted to the picture's own format so that pixelColor compares like with
        // like.
        const QImage shown = splash.grab().toImage().convertToFormat(picture.format());
        const QColor background = splash.palette().color(QPalette::Window);
        // Top-left corner, centre (425 / 2 and 283 / 2 rounded down) and the picture's last pixel,
        // so any scaling or offset would move at least one of them.
        for (const QPoint& at : {QPoint(0, 0), QPoint(212, 141), QPoint(424, 282)}) {
            QCOMPARE(shown.pixelColor(at), picture.pixelColor(at));
        }
        // The one-pixel strips along the right and bottom edges show the window's background.
        QCOMPARE(shown.pixelColor(425, 100), background);
        // Column 425 and row 283 are the first ones past the picture.
        QCOMPARE(shown.pixelColor(100, 283), background);
    }

    // "Зареждане..." in the calculator's own font, whole in its box whatever the desktop's
    // font, and legible on the picture behind it.
    void captionFitsAndReads_data() {
        QTest::addColumn<qreal>("desktopPoints");
        QTest::newRow("9_pt") << 9.0;
        QTest::newRow("12_pt") << 12.0;
        QTest::newRow("14_pt") << 14.0;
    }
    void captionFitsAndReads() {
        QFETCH(qreal, desktopPoints);
        const DesktopFont desktop(desktopPoints);
        SplashWindow splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QLabel* caption = partsOf(splash).caption;

        // Whatever desktopPoints is, the caption keeps the designed point size, so it is never
        // sized by the desktop.
        QCOMPARE(caption->font().pointSizeF(), designed::font().pointSizeF());
        const QRect needed = caption->fontMetrics().boundingRect(caption->text());
        QVERIFY2(needed.width() <= caption->width() &&
                     caption->fontMetrics().height() <= caption->height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(needed.width())
                                .arg(caption->fontMetrics().height())
                                .arg(caption->width())
                                .arg(caption->height())));

        // The least contrast between the caption's ink and any pixel of the picture under it.
        const QColor ink = caption->palette().color(QPalette::WindowText);
        const QImage picture =
            numira::resources::readPng(QString::fromLatin1(numira::resources::splashPicture));
        // 21 is the highest contrast ratio there is (white on black), so the first pixel compared
        // always lowers it.
        double least = 21;
        // Clipping to the picture keeps pixelColor inside the image if the caption's box ever
        // reaches past it.
        const QRect under = caption->geometry() & picture.rect();
        for (int y = under.top(); y <= under.bottom(); ++y) {
            for (int x = under.left(); x <= under.right(); ++x) {
                least = std::min(least, designed::contrastRatio(ink, picture.pixelColor(x, y)));
            }
        }
        // 4.5 is the WCAG minimum contrast ratio for normal-size text.
        QVERIFY2(least >= 4.5, qPrintable(QString::number(least)));
    }

    // The picture drawn from the image made for the screen's pixel ratio (at 2x the double-size
    // one, pixel for pixel), not one scaled up. Run again under QT_SCALE_FACTOR=2.
    void picturePixelForPixelAtScreenScale() {
        SplashWindow splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const qreal ratio = splash.devicePixelRatioF();
        const QImage picture = numira::resources::readPng(QString::fromLatin1(
            ratio > 1 ? numira::resources::splashPicture2x : numira::resources::splashPicture));
        // At a ratio of 2 the expected picture is 850x566.
        QCOMPARE(picture.size(), QSize(425, 283) * (ratio > 1 ? 2 : 1));
        // Both images go to RGB32 so that pixel() returns values in one format; the loop runs over
        // the picture's size in device pixels.
        const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.devicePixelRatio(), ratio);
        const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                differing += shown.pixel(x, y) != expected.pixel(x, y);
            }
        }
        QCOMPARE(differing, 0);
    }

    // A progress step repaints the bar alone: the picture, drawn when the window shows, is not
    // drawn again for each step.
    void progressStepRepaintsTheBarAlone() {
        SplashWindow splash;
        // Stopping Timer1 keeps the splash up past its time, so the steps can be watched for as
        // long as the test needs.
        splash.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const Parts parts = partsOf(splash);
        // Two steps (14) are awaited first so that the window's own first paints are over before
        // the counters are installed.
        QTRY_VERIFY_WITH_TIMEOUT(parts.bar->value() >= 14, 5000);

        struct PaintCounter : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                count += event->type() == QEvent::Paint;
                return false;
            }
        } windowPaints, barPaints;
        splash.installEventFilter(&windowPaints);
        parts.bar->installEventFilter(&barPaints);
        const int from = parts.bar->value();
        // Waits for ten further steps of 7 while the counters run.
        QTRY_VERIFY_WITH_TIMEOUT(parts.bar->value() >= from + 10 * 7, 5000);

        // The bar repaints when its fill has grown by a chunk, about every other step.
        QVERIFY2(barPaints.count >= 3, qPrintable(QString::number(barPaints.count)));
        // No Paint at all reaches the window while ten steps are drawn, so no step repaints the
        // picture.
        QCOMPARE(windowPaints.count, 0);
    }

    void startTimeline() {
        QElapsedTimer clock;
        std::unique_ptr<QWidget> mainWindow;
        qint64 mainWindowAt = -1;
        bool splashStillOpenAtMainWindow = false;
        QPointer<SplashWindow> splash;
        // The factory captures by reference and returns a raw pointer, so mainWindow's unique_ptr
        // owns what it makes; splash is read at that moment to learn whether it was still up.
        ProgramLifecycle lifecycle([&](ProgramLifecycle&) {
            mainWindowAt = clock.elapsed();
            splashStillOpenAtMainWindow = splash && splash->isVisible();
            mainWindow = std::make_unique<QWidget>();
            return mainWindow.get();
        });
        QSignalSpy finished(&lifecycle, &ProgramLifecycle::finished);

        clock.start();
        lifecycle.start();
        splash = lifecycle.splash();
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        const Parts parts = partsOf(*splash);
        ShowClock barShown(parts.bar, clock);
        ShowClock captionShown(parts.caption, clock);
        QList<std::pair<qint64, int>> steps;
        const auto recordStep = [&](int value) { steps.append({clock.elapsed(), value}); };
        // Every change of the bar is stored with its time, in the order the changes came.
        connect(parts.bar, &QProgressBar::valueChanged, this, recordStep);

        // Ten seconds is far past the nominal 2900 ms, so only a stalled run fails here.
        QTRY_VERIFY_WITH_TIMEOUT(mainWindowAt >= 0, 10000);

        // 400 ms: the caption and the empty bar appear.
        QVERIFY2(barShown.shownAt >= 398, qPrintable(QString::number(barShown.shownAt)));
        // The upper bounds give a busy machine a second's lateness while the lower bounds, 2 ms
        // under nominal, still rule out early steps.
        QVERIFY2(barShown.shownAt < 1400, qPrintable(QString::number(barShown.shownAt)));
        QVERIFY(captionShown.shownAt >= 398);
        // 50 ms later the first tick shows 7; then each tick adds 7.
        QVERIFY(!steps.isEmpty());
        QCOMPARE(steps.first().second, 7);
        const qint64 firstTickDelay = steps.first().first - barShown.shownAt;
        QVERIFY2(firstTickDelay >= 48 && firstTickDelay < 800,
                 qPrintable(QString::number(firstTickDelay)));
        for (qsizetype i = 0; i < steps.size(); ++i) {
            // Values must run 7, 14, 21, … with no step skipped or repeated.
            QCOMPARE(steps[i].second, 7 * int(i + 1));
        }
        // Every 30 ms: the steps after the first come no faster than that.
        if (steps.size() > 10) {
            const qint64 span = steps.last().first - steps.first().first;
            // The first-to-last span covers size − 1 intervals of at least 29 ms each; with 20
            // steps it must be at least 551 ms.
            QVERIFY2(span >= 29 * (steps.size() - 1), qPrintable(QString::number(span)));
        }
        // 2900 ms: the main window opens while the splash is still up, and the splash goes.
        QVERIFY2(mainWindowAt >= 2898 && mainWindowAt < 4900,
                 qPrintable(QString::number(mainWindowAt)));
        QVERIFY(splashStillOpenAtMainWindow);
        QVERIFY(mainWindow->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!splash, 1000);
        // finished stays unsent: the program goes on with its main window once the start splash
        // has gone.
        QCOMPARE(finished.count(), 0);
    }

    void barRestsAt497WhileCounterClimbsOn() {
        SplashWindow splash;
        // Held open past its time, so the counter can be watched as far as it goes.
        splash.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        splash.show();
        const Parts parts = partsOf(splash);
        int highestBar = 0;
        connect(parts.bar, &QProgressBar::valueChanged, this,
                [&](int value) { highestBar = std::max(highestBar, value); });

        // 497 is the highest multiple of 7 not above the bar's maximum of 500.
        QTRY_COMPARE_WITH_TIMEOUT(parts.bar->value(), 497, 10000);
        // 511 is 73 × 7, so waiting for more than 511 means the counter has gone at least three
        // steps beyond the bar's 497.
        QTRY_VERIFY_WITH_TIMEOUT(parts.counter->text().toInt() > 511, 5000);

        QCOMPARE(parts.bar->value(), 497);
        QCOMPARE(highestBar, 497);
        const QString counter = parts.counter->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+$")).match(counter).hasMatch(),
                 qPrintable(counter));
        // The counter keeps the bar's step of 7 even after the bar has stopped.
        QCOMPARE(counter.toInt() % 7, 0);
        // The reveal timer keeps ticking; the bar and the caption simply stay.
        QVERIFY(splash.findChild<QTimer*>(QStringLiteral("Timer3"))->isActive());
        QVERIFY(parts.bar->isVisible());
    }

    void takesNoInput() {
        SplashWindow splash;
        QSignalSpy closed(&splash, &SplashWindow::closed);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const Parts parts = partsOf(splash);

        // The clicks and keys all come well within the first 400 ms, so the hidden bar and the
        // counter of 0 also show that no input moved the start on early.
        QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(200, 100));
        QTest::mouseDClick(&splash, Qt::LeftButton, {}, QPoint(200, 100));
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_A}) {
            QTest::keyClick(&splash, key);
        }

        QVERIFY(splash.isVisible());
        QCOMPARE(closed.count(), 0);
        QVERIFY(parts.bar->isHidden());
        QCOMPARE(parts.counter->text(), QStringLiteral("0"));
    }

    void exitCountdownStopsStartTimersAndCloses() {
        QElapsedTimer clock;
        SplashWindow splash;
        QSignalSpy mainWindowDue(&splash, &SplashWindow::mainWindowDue);
        QSignalSpy closed(&splash, &SplashWindow::closed);
        clock.start();
        splash.show();
        // The countdown begins straight after show, before any start timer has fired.
        splash.beginExitCountdown();

        for (const char* name : {"Timer1", "Timer2", "Timer3"}) {
            QVERIFY2(!splash.findChild<QTimer*>(QLatin1String(name))->isActive(), name);
        }
        const QTimer* closeTimer = splash.findChild<QTimer*>(QStringLiteral("Timer4"));
        QVERIFY(closeTimer->isActive());
        QCOMPARE(closeTimer->interval(), 800);

        QVERIFY(closed.wait(5000));
        QVERIFY2(clock.elapsed() >= 798, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!splash.isVisible());
        // The main window was never asked for, because the countdown stopped the start timers
        // before they could request it.
        QCOMPARE(mainWindowDue.count(), 0);
        QVERIFY(partsOf(splash).bar->isHidden());
        QVERIFY(partsOf(splash).caption->isHidden());
    }
};

// QTEST_MAIN makes the QApplication that every widget here needs.
QTEST_MAIN(TestSplashWindow)
#include "tst_splash_window.moc"
