// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "support/keypad_driver.h"
#include "support/widget_test_fixture.h"
#include "ui/main_window.h"
#include "ui/tape/tape_follower.h"
#include "ui/tape/tape_view.h"

#include <QAbstractItemView>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

// The follow timer of the tape in the real main window, offscreen: how it
// keeps pace with fast keys, and what each of its ticks repaints.
class TestTapeFollow : public QObject {
    Q_OBJECT

    // Collects the areas of the tape's viewport painted since the last take.
    class PaintLog : public QObject {
    public:
        QList<QRegion> take() { return std::exchange(painted, {}); }

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted << static_cast<QPaintEvent*>(event)->region();
            return false;
        }

    private:
        QList<QRegion> painted;
    };

    UiTestFixture fixture;
    // What moves the tape under the follower alone.
    enum Change { Appended, UserPicked, Cleared, Gathered };

    std::unique_ptr<MainWindow> newWindow() {
        auto window = std::make_unique<MainWindow>(fixture.settings());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the main window never showed");
        return window;
    }
    static QAbstractItemView* tape(const QWidget& window) {
        return window.findChild<QAbstractItemView*>(u"List1"_s);
    }
    static int selectedRow(const QWidget& window) {
        return tape(window)->selectionModel()->currentIndex().row();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(fixture.setUp()); }
    void cleanupTestCase() { fixture.tearDown(); }

    // Keys 10 ms apart come faster than the 15 ms tick. Were each key to start
    // the timer afresh, it would never tick until the keys stopped; it ticks
    // on, a line a tick, and then walks on to the newest line.
    void followKeepsTickingWhileKeysComeFasterThanItsTick() {
        const auto window = newWindow();
        auto* timer = window->findChild<QTimer*>(u"Timer1"_s);
        QVERIFY(timer);
        int ticks = 0;
        connect(timer, &QTimer::timeout, this, [&] { ++ticks; });

        click(*window, {Key::Digit1});
        constexpr int presses = 200;
        for (int i = 0; i < presses; ++i) {
            click(*window, {Key::Equals});
            QTest::qWait(10);
        }
        const int rows = tape(*window)->model()->rowCount();
        QCOMPARE(rows, 3 * presses);
        // 200 waits of 10 ms hold some 130 ticks; a timer held back has a few.
        QVERIFY2(ticks >= presses / 4, qPrintable(QString(u"%1 ticks"_s).arg(ticks)));
        QVERIFY2(selectedRow(*window) >= presses / 4,
                 qPrintable(QString(u"selection on row %1"_s).arg(selectedRow(*window))));

        QTRY_COMPARE_WITH_TIMEOUT(selectedRow(*window), rows - 1, 30'000);
        QTRY_VERIFY(!timer->isActive());
    }

    // A tick moves the selection one row down and scrolls it into view: what
    // is painted again is the row left, the row reached and the row scrolled
    // in, never the whole list.
    void followTickRepaintsOnlyTheRowsThatChange() {
        const auto window = newWindow();
        QAbstractItemView* view = tape(*window);
        click(*window, {Key::Digit1});
        for (int i = 0; i < 20; ++i)
            click(*window, {Key::Equals});
        QTRY_COMPARE(selectedRow(*window), 59);
        QTRY_VERIFY(!window->findChild<QTimer*>(u"Timer1"_s)->isActive());

        const int rowHeight = view->visualRect(view->model()->index(59, 0)).height();
        QVERIFY(view->viewport()->height() >= 8 * rowHeight);
        PaintLog log;
        view->viewport()->installEventFilter(&log);
        click(*window, {Key::Equals});
        QTRY_COMPARE(selectedRow(*window), 62);
        QTest::qWait(50);
        const QList<QRegion> painted = log.take();
        QVERIFY(!painted.isEmpty());
        // Three rows a tick; four should two ticks fall before one painting.
        for (const QRegion& region : painted) {
            QVERIFY2(region.boundingRect().height() <= 4 * rowHeight,
                     qPrintable(QString(u"painted %1 px of rows %2 px high"_s)
                                    .arg(region.boundingRect().height())
                                    .arg(rowHeight)));
        }
        // The newest row is shown, selected, at the bottom of the list.
        const QRect newest = view->visualRect(view->model()->index(62, 0));
        QVERIFY(view->viewport()->rect().contains(newest));
        QVERIFY(newest.bottom() + rowHeight > view->viewport()->height());
    }

    // The follower alone, on a tape and a list of its own: whatever moved the
    // tape, the list's row and the tape's recorded index end on the newest
    // line, and the timer rests.
    void followerBringsTheListToTheNewestLine_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("newest");
        QTest::newRow("lines_appended") << int(Appended) << 5;
        QTest::newRow("user_picked_a_row") << int(UserPicked) << 4;
        QTest::newRow("tape_cleared") << int(Cleared) << -1;
        QTest::newRow("gathered_for_export") << int(Gathered) << 4;
    }
    void followerBringsTheListToTheNewestLine() {
        QFETCH(int, change);
        QFETCH(int, newest);
        HistoryTape tape;
        QWidget window;
        auto* view = new TapeView(&window);
        view->resize(200, 100);
        auto* follower = new TapeFollower(tape, view, &window);
        auto* timer = window.findChild<QTimer*>(u"Timer1"_s);
        QVERIFY(timer);
        for (const char* line : {"1", "+", "2", "=", "3"})
            tape.append(line);
        follower->tapeChanged();
        QTRY_VERIFY(!timer->isActive());
        QCOMPARE(view->currentIndex().row(), 4);

        switch (change) {
            case Appended:
                tape.append("4");
                follower->tapeChanged();
                break;
            case UserPicked:
                view->setCurrentIndex(view->model()->index(1, 0));
                QCOMPARE(tape.selectedIndex(), 1);
                break;
            case Cleared:
                tape.clear();
                follower->tapeChanged();
                break;
            case Gathered: {
                view->setCurrentIndex(view->model()->index(1, 0));
                const auto [lines, end] = follower->gatherForExport();
                QCOMPARE(std::string(lines) + std::string(end),
                         std::string("\r\n1\r\n+\r\n2\r\n=\r\n3\r\n"));
                QCOMPARE(view->currentIndex().row(), 4);
                QCOMPARE(tape.recordedIndex(), std::string());
                break;
            }
        }
        QVERIFY(timer->isActive());
        QTRY_VERIFY(!timer->isActive());
        QCOMPARE(view->currentIndex().row(), newest);
        QCOMPARE(tape.selectedIndex(), newest);
        QCOMPARE(tape.recordedIndex(), std::to_string(newest));
    }
};

QTEST_MAIN(TestTapeFollow)
#include "tst_tape_follow.moc"
