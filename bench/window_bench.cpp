// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// What a key press costs in the real main window (offscreen), with the view's
// layout and painting that follow it, on an empty tape and on a tape of a
// million lines: the tape's view must not make "=" slower as the tape grows.
#include "storage/settings_file.h"
#include "ui/main_window.h"

#include "bench/plain_write.h"
#include "bench/ratio_reporter.h"
#include "bench/typed_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr std::size_t millionLines = 1'000'000;

// A window that reads no settings of the user's.
std::unique_ptr<MainWindow> newWindow() {
    static QTemporaryDir folder;
    auto window = std::make_unique<MainWindow>(SettingsFile(folder.path(), folder.path()));
    window->show();
    return window;
}

QPushButton* key(MainWindow& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

void BM_EqualsOnEmptyTape(benchmark::State& state) {
    const auto window = newWindow();
    QPushButton* equals = key(*window, "cr");
    QPushButton* clearTape = key(*window, "Command17");
    key(*window, "c1")->click();
    std::size_t presses = 0;
    for (auto _ : state) {
        equals->click();                    // three lines each
        QCoreApplication::processEvents();  // the view lays out and paints
        if (++presses % 100 == 0) {
            state.PauseTiming();
            clearTape->click();
            state.ResumeTiming();
        }
    }
}

// Delivers what filling a tape left queued (the scroll bar's range is checked
// by a queued call for every "="), so that no timed iteration pays for it.
void drainEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Filled once, and gone before the application is.
std::unique_ptr<MainWindow> longTapeWindow;

MainWindow& millionLineWindow() {
    if (!longTapeWindow) {
        longTapeWindow = newWindow();
        key(*longTapeWindow, "c1")->click();
        QPushButton* equals = key(*longTapeWindow, "cr");
        while (longTapeWindow->calculator().tape().count() < millionLines)
            equals->click();
        drainEvents();
    }
    return *longTapeWindow;
}

void BM_EqualsOnMillionLineTape(benchmark::State& state) {
    MainWindow& window = millionLineWindow();
    // The user clicks the newest line, so that the follow timer has no million
    // lines to walk: both benchmarks then follow the same few.
    auto* tape = window.findChild<QAbstractItemView*>(u"List1"_s);
    tape->setCurrentIndex(tape->model()->index(tape->model()->rowCount() - 1, 0));
    drainEvents();
    QPushButton* equals = key(window, "cr");
    for (auto _ : state) {
        equals->click();
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = static_cast<double>(window.calculator().tape().count());
}

// A quick calculation typed at full speed into the control named, on the
// million-line tape: "12+3" and Enter, each key painted. With the tape focused
// its type-ahead searches for the characters as well (and finds no line
// beginning with them once they run together), and the selection jumps to
// what it finds; the follow timer stays still in both, so that both measure
// the keys alone.
void typeOnMillionLineTape(benchmark::State& state, const QString& focusName) {
    MainWindow& window = millionLineWindow();
    auto* tape = window.findChild<QAbstractItemView*>(u"List1"_s);
    auto* timer = window.findChild<QTimer*>(u"Timer1"_s);
    tape->setCurrentIndex(tape->model()->index(tape->model()->rowCount() - 1, 0));
    window.activateWindow();
    drainEvents();
    window.findChild<QWidget*>(focusName)->setFocus();
    drainEvents();
    for (auto _ : state) {
        for (const bench::TypedKey& typed : bench::calculation) {
            bench::typeKey(window.focusWidget(), typed);
            timer->stop();
            QCoreApplication::processEvents();
        }
    }
    state.counters["lines"] = static_cast<double>(window.calculator().tape().count());
}

void BM_TypeWithDisplayFocused(benchmark::State& state) {
    typeOnMillionLineTape(state, u"txt1"_s);
}

void BM_TypeWithTapeFocused(benchmark::State& state) {
    typeOnMillionLineTape(state, u"List1"_s);
}

// Context switches of all the program's threads so far, voluntary or not.
long contextSwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

// One tick of the follow timer on the million-line tape, with the painting it
// causes: the selection moves a row down and the list scrolls by one row.
void BM_FollowTick(benchmark::State& state) {
    MainWindow& window = millionLineWindow();
    auto* tape = window.findChild<QAbstractItemView*>(u"List1"_s);
    auto* timer = window.findChild<QTimer*>(u"Timer1"_s);
    tape->setCurrentIndex(tape->model()->index(0, 0));  // a long walk ahead
    timer->stop();                                      // ticked by hand below
    drainEvents();
    const long switchesBefore = contextSwitches();
    for (auto _ : state) {
        QMetaObject::invokeMethod(timer, "timeout");
        QCoreApplication::processEvents();
    }
    timer->stop();
    state.counters["row"] = static_cast<double>(window.calculator().tape().selectedIndex());
    // Every thread's, so that work handed to other threads shows.
    state.counters["switches"] =
        benchmark::Counter(static_cast<double>(contextSwitches() - switchesBefore),
                           benchmark::Counter::kAvgIterations);
}

// The baseline: painting the whole list once, as a tick did when every scroll
// repainted it.
void BM_RepaintWholeTape(benchmark::State& state) {
    MainWindow& window = millionLineWindow();
    auto* tape = window.findChild<QAbstractItemView*>(u"List1"_s);
    drainEvents();
    for (auto _ : state) {
        tape->viewport()->update();
        QCoreApplication::processEvents();
    }
}

// The export writes to the disk of the folder the benchmark runs in (a
// build folder): a tmpfs would leave out the wait for the disk.
const QTemporaryDir& diskFolder() {
    static const QTemporaryDir folder(QDir::current().filePath(u"numira-bench-XXXXXX"_s));
    return folder;
}

// A window whose tape holds a million lines, filled once for the export and
// its baseline, and gone before the application is.
std::unique_ptr<MainWindow> exportTapeWindow;

MainWindow& exportWindow() {
    if (!exportTapeWindow) {
        exportTapeWindow = newWindow();
        key(*exportTapeWindow, "c1")->click();
        QPushButton* equals = key(*exportTapeWindow, "cr");
        while (exportTapeWindow->calculator().tape().count() < millionLines)
            equals->click();
    }
    return *exportTapeWindow;
}

// The whole export of a million-line tape, as the user waits for it:
// gathering the lines, selecting the newest, writing the file atomically
// (a temporary file, synced to the disk, renamed over the old one).
void BM_ExportMillionLineTape(benchmark::State& state) {
    MainWindow& window = exportWindow();
    const QString path = diskFolder().filePath(u"history.TXT"_s);
    window.setSaveFileNameAsker([&](QWidget*) { return path; });
    QPushButton* save = key(window, "SaveHist");
    for (auto _ : state)
        save->click();
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// The floor for a file that must be on the disk when the export says so: the
// same bytes, ready in memory, written over a file in place and synced.
void BM_WriteAndSyncSameBytes(benchmark::State& state) {
    const auto [lines, end] = exportWindow().calculator().tape().exportedText();
    const std::string bytes = std::string(lines) + std::string(end);
    const QByteArray path = QFile::encodeName(diskFolder().filePath(u"baseline.TXT"_s));
    for (auto _ : state) {
        if (!bench::writeAndSync(path, bytes))
            state.SkipWithError("cannot write");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK(BM_EqualsOnEmptyTape);
BENCHMARK(BM_EqualsOnMillionLineTape);
BENCHMARK(BM_TypeWithDisplayFocused)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeWithTapeFocused)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FollowTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintWholeTape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportMillionLineTape)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteAndSyncSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int status =
        runWithRatios(argc, argv,
                      {{"BM_EqualsOnMillionLineTape", "BM_EqualsOnEmptyTape", 2.0},
                       {"BM_TypeWithTapeFocused", "BM_TypeWithDisplayFocused", 1.2},
                       {"BM_FollowTick", "BM_RepaintWholeTape", 1.0},
                       {"BM_ExportMillionLineTape", "BM_WriteAndSyncSameBytes", 1.2, true}});
    longTapeWindow.reset();
    exportTapeWindow.reset();
    return status;
}
