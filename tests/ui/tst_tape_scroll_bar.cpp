// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/tape/tape_scroll_bar.h"
#include "ui/tiled_paint_style.h"

#include "support/warnings.h"

#include <QDir>
#include <QPaintEvent>
#include <QProgressBar>
#include <QStyleFactory>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

// The tape's scroll bar and the tiled painting it shares with the splash's
// progress bar: Fusion's pixels (to a rounding step), painted on the calling thread alone, and
// nothing painted for a step that changes no pixel.
class TestTapeScrollBar : public QObject {
    Q_OBJECT

    static int threadCount() { return static_cast<int>(QDir(u"/proc/self/task"_s).count()) - 2; }

    // A long scroll bar and a wide progress bar, in Fusion or in tiles.
    static std::unique_ptr<QWidget> bar(const QString& kind, QStyle* style) {
        std::unique_ptr<QWidget> widget;
        if (kind == u"scroll bar"_s) {
            auto scrollBar = std::make_unique<QScrollBar>(Qt::Vertical);
            scrollBar->setRange(0, 150);
            scrollBar->setPageStep(12);
            scrollBar->setValue(40);
            scrollBar->resize(15, 194);
            widget = std::move(scrollBar);
        } else {
            auto progressBar = std::make_unique<QProgressBar>();
            progressBar->setRange(0, 500);
            progressBar->setValue(252);
            progressBar->setTextVisible(false);
            progressBar->resize(401, 17);
            widget = std::move(progressBar);
        }
        widget->setStyle(style);
        return widget;
    }

    // Counts the paint events a widget receives.
    class PaintCounter : public QObject {
    public:
        int paints = 0;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    };

    std::unique_ptr<QStyle> fusion{QStyleFactory::create(u"Fusion"_s)};
    TiledPaintStyle tiled;

private Q_SLOTS:
    void init() { failOnAnyWarningButSizeHints(); }

    // First, before anything in this program has painted a long fill: the
    // worker threads Qt would start stay with it for half a minute.
    void tilesStartNoThread() {
        const int before = threadCount();
        for (const QString& kind : {u"scroll bar"_s, u"progress bar"_s})
            bar(kind, &tiled)->grab();
        QCOMPARE(threadCount(), before);
    }

    void tilesPaintFusionsPixels_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("scroll_bar") << u"scroll bar"_s;
        QTest::newRow("progress_bar") << u"progress bar"_s;
    }
    void tilesPaintFusionsPixels() {
        QFETCH(QString, kind);
        const QImage inTiles = bar(kind, &tiled)->grab().toImage();
        const QImage whole = bar(kind, fusion.get())->grab().toImage();
        QCOMPARE(inTiles.size(), whole.size());
        // Each tile is composed over what lies below it, so a translucent
        // pixel may round one step the other way.
        int largest = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const QColor a = inTiles.pixelColor(x, y);
                const QColor b = whole.pixelColor(x, y);
                largest =
                    std::max({largest, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
            }
        }
        QVERIFY2(largest <= 1, qPrintable(u"a channel differs by %1"_s.arg(largest)));
    }

    // On a long tape a step of one row leaves the handle where it was painted.
    void stepThatLeavesTheHandlePaintsNothing() {
        TapeScrollBar scrollBar;
        scrollBar.setRange(0, 1'000'000);
        scrollBar.setPageStep(12);
        scrollBar.resize(15, 194);
        scrollBar.setValue(500'000);
        PaintCounter counter;
        scrollBar.installEventFilter(&counter);
        scrollBar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scrollBar));
        QTRY_VERIFY(counter.paints > 0);
        QCoreApplication::processEvents();
        counter.paints = 0;

        scrollBar.setValue(500'001);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);

        // A step that moves the handle, or reaches an end, is painted.
        scrollBar.setValue(700'000);
        QTRY_COMPARE(counter.paints, 1);
        scrollBar.setValue(999'999);
        QCoreApplication::processEvents();
        const int beforeEnd = counter.paints;
        scrollBar.setValue(1'000'000);
        QTRY_COMPARE(counter.paints, beforeEnd + 1);
    }
};

QTEST_MAIN(TestTapeScrollBar)
#include "tst_tape_scroll_bar.moc"
