// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The real main window, offscreen, as counted regions (bench/counted_region.h): "=" on a
// million-line tape and on an empty one, a follow tick with its painting against the whole
// list repainted, and the whole export against one copy of its bytes. bench/callgrind_gate.sh
// compares the counts of a pair. `window_gates --export-io <bytes goal> <calls goal>` checks,
// natively, the bytes and write calls the export hands the kernel against a plain write of the same
// bytes.
//
// Every region is driven by hand so that it does the same work however slowly it runs: the
// follow timer is stopped and ticked through its timeout until the tape settles, and the
// display's cursor does not blink.
#include "bench/counted_region.h"
#include "bench/plain_write.h"
#include "bench/typed_keys.h"
#include "storage/settings_file.h"
#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr std::size_t millionLines = 1'000'000;
constexpr int presses = 20;
constexpr int ticks = 30;

const QTemporaryDir& folder() {
    static const QTemporaryDir made(QDir::current().filePath(u"numira-gates-XXXXXX"_s));
    return made;
}

QPushButton* key(MainWindow& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

QTimer* followTimer(MainWindow& window) {
    return window.findChild<QTimer*>(u"Timer1"_s);
}

QAbstractItemView* tapeView(MainWindow& window) {
    return window.findChild<QAbstractItemView*>(u"List1"_s);
}

// Delivers what is queued (a scroll bar's range is checked by a queued call for every "=").
void drainEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Ticks the follow timer by hand, each tick followed by its painting, until the selection
// rests on the newest line. What the program does a second after the walk, at rest, is left
// out: under callgrind a second may pass within a counted region, or not.
void followToNewest(MainWindow& window) {
    QTimer* timer = followTimer(window);
    timer->stop();
    while (!window.calculator().tape().isSettled()) {
        QMetaObject::invokeMethod(timer, "timeout");
        QCoreApplication::processEvents();
    }
    timer->stop();
    window.findChild<QTimer*>(u"restTimer"_s)->stop();
}

std::unique_ptr<MainWindow> newWindow() {
    auto window = std::make_unique<MainWindow>(SettingsFile(folder().path(), folder().path()));
    window->show();
    drainEvents();
    key(*window, "c1")->click();
    return window;
}

std::unique_ptr<MainWindow> emptyTapeWindow;
std::unique_ptr<MainWindow> longTapeWindow;

MainWindow& emptyWindow() {
    if (!emptyTapeWindow)
        emptyTapeWindow = newWindow();
    return *emptyTapeWindow;
}

MainWindow& millionLineWindow() {
    if (!longTapeWindow) {
        longTapeWindow = newWindow();
        QPushButton* equals = key(*longTapeWindow, "cr");
        while (longTapeWindow->calculator().tape().count() < millionLines)
            equals->click();
        followTimer(*longTapeWindow)->stop();
        drainEvents();
    }
    return *longTapeWindow;
}

// "=" pressed and followed: the result's lines appended, the display and the tape painted,
// and the selection walked to the newest line.
void pressEquals(MainWindow& window) {
    QPushButton* equals = key(window, "cr");
    for (int press = 0; press < presses; ++press) {
        equals->click();
        QCoreApplication::processEvents();
        followToNewest(window);
    }
}

// The user clicks the newest line, so that the follower has no long walk ahead.
void selectNewest(MainWindow& window) {
    QAbstractItemView* view = tapeView(window);
    view->setCurrentIndex(view->model()->index(view->model()->rowCount() - 1, 0));
    drainEvents();
    followToNewest(window);
}

void clearTape(MainWindow& window) {
    key(window, "Command17")->click();
    drainEvents();
    followToNewest(window);
}

void selectTop(MainWindow& window) {
    QAbstractItemView* view = tapeView(window);
    view->setCurrentIndex(view->model()->index(0, 0));
    followTimer(window)->stop();
    drainEvents();
}

// Follow ticks from the top of the million-line tape: a walk of a row a tick.
void followTicks() {
    MainWindow& window = millionLineWindow();
    QTimer* timer = followTimer(window);
    for (int tick = 0; tick < ticks; ++tick) {
        QMetaObject::invokeMethod(timer, "timeout");
        QCoreApplication::processEvents();
    }
    timer->stop();
}

// As often, the whole list painted: what a tick cost when every scroll repainted it.
void repaintWholeTape() {
    QWidget* viewport = tapeView(millionLineWindow())->viewport();
    for (int tick = 0; tick < ticks; ++tick) {
        viewport->update();
        QCoreApplication::processEvents();
    }
}

constexpr int calculations = 4;

// How the keys come: each after a pause, so that the tape's type-ahead searches
// for each alone, or all in one quick run, so that it searches for them as one
// text. The keyboard's interval is set so that the machine's speed cannot
// change which.
enum class Typing { Pausing, Quick };

// The calculation typed four times into the control that has the focus, each key
// painted; the follow timer, started by the lines each Enter appends, is kept
// still so that it ticks no more in a slow run than in a fast one.
void typeCalculations(MainWindow& window, Typing typing) {
    QTimer* timer = followTimer(window);
    for (int i = 0; i < calculations; ++i) {
        for (const bench::TypedKey& typed : bench::calculation) {
            if (typing == Typing::Pausing)
                QThread::msleep(2);
            bench::typeKey(window.focusWidget(), typed);
            timer->stop();
            QCoreApplication::processEvents();
        }
    }
}

// Before each run: an empty display, the newest line selected, and the focus
// on the control named.
void prepareTyping(MainWindow& window, const QString& focusName, Typing typing) {
    QApplication::setKeyboardInputInterval(typing == Typing::Pausing ? 0 : INT_MAX);
    key(window, "Command6")->click();
    selectNewest(window);
    window.activateWindow();
    drainEvents();
    window.findChild<QWidget*>(focusName)->setFocus();
    drainEvents();
    followTimer(window)->stop();
}

QString exportPath() {
    return folder().filePath(u"history.TXT"_s);
}

void exportTape() {
    MainWindow& window = millionLineWindow();
    window.setSaveFileNameAsker([](QWidget*) { return exportPath(); });
    key(window, "SaveHist")->click();
    followToNewest(window);
}

std::string exportedBytes() {
    const auto [lines, end] = millionLineWindow().calculator().tape().exportedText();
    return std::string(lines) + std::string(end);
}

// Keeps the compiler from dropping work whose result nothing reads.
void escape(const std::string& value) {
    asm volatile("" : : "r"(value.data()) : "memory");
}

// The least any export costs its program: its bytes, gathered once into one string.
void copyExportBytes() {
    const auto [lines, end] = millionLineWindow().calculator().tape().exportedText();
    std::string bytes;
    bytes.reserve(lines.size() + end.size());
    bytes += lines;
    bytes += end;
    escape(bytes);
}

struct WriteCounts {
    long long bytes = 0;  // wchar: bytes handed to write calls
    long long calls = 0;  // syscw: write calls
};

WriteCounts writtenSoFar() {
    WriteCounts counts;
    std::ifstream io("/proc/self/io");
    std::string field;
    long long value = 0;
    while (io >> field >> value) {
        if (field == "wchar:")
            counts.bytes = value;
        else if (field == "syscw:")
            counts.calls = value;
    }
    return counts;
}

template <typename Work>
WriteCounts writesOf(Work&& work) {
    const WriteCounts before = writtenSoFar();
    work();
    const WriteCounts after = writtenSoFar();
    return {after.bytes - before.bytes, after.calls - before.calls};
}

// The bytes and write calls of the whole export against a plain write of the same bytes.
int checkExportWrites(double bytesGoal, long long extraCallsGoal) {
    const std::string bytes = exportedBytes();
    exportTape();  // the first export makes the file: the one measured replaces it
    bool written = false;
    const WriteCounts plain = writesOf([&] {
        written =
            bench::writeAndSync(QFile::encodeName(folder().filePath(u"baseline.TXT"_s)), bytes);
    });
    const WriteCounts exported = writesOf(exportTape);
    if (!written || QFile(exportPath()).size() != static_cast<qint64>(bytes.size())) {
        std::printf(
            "gate window_export_writes: the export or its baseline did not write the file\n");
        return 1;
    }
    const double ratio = static_cast<double>(exported.bytes) / static_cast<double>(plain.bytes);
    const long long extraCalls = exported.calls - plain.calls;
    const bool met = ratio <= bytesGoal && extraCalls <= extraCallsGoal;
    std::printf(
        "gate window_export_writes: the export of a million-line tape hands the kernel %lld bytes "
        "in %lld write calls, a plain write of the same bytes %lld in %lld: bytes %.3f "
        "(goal <= %.2f, today 1.000), write calls %+lld (goal <= %+lld, today +1): %s\n",
        exported.bytes, exported.calls, plain.bytes, plain.calls, ratio, bytesGoal, extraCalls,
        extraCallsGoal, met ? "met" : "MISSED");
    return met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A blinking cursor would paint as often as the run is slow.
    QApplication::setCursorFlashTime(0);
    int status = 0;
    if (argc == 4 && std::string_view(argv[1]) == "--export-io") {
        status = checkExportWrites(std::strtod(argv[2], nullptr), std::atoll(argv[3]));
    } else {
        status = bench::countNamedRegions(
            argc, argv,
            {
                {"equalsOnEmptyTape", [] { pressEquals(emptyWindow()); },
                 [] { clearTape(emptyWindow()); }},
                {"equalsOnMillionLineTape", [] { pressEquals(millionLineWindow()); },
                 [] { selectNewest(millionLineWindow()); }},
                {"followTick", followTicks, [] { selectTop(millionLineWindow()); }},
                {"repaintWholeTape", repaintWholeTape, drainEvents},
                {"exportTape", exportTape, [] { selectNewest(millionLineWindow()); }},
                {"copyExportBytes", copyExportBytes},
                {"typeOnDisplay", [] { typeCalculations(millionLineWindow(), Typing::Pausing); },
                 [] { prepareTyping(millionLineWindow(), u"txt1"_s, Typing::Pausing); }},
                {"typeOnTape", [] { typeCalculations(millionLineWindow(), Typing::Pausing); },
                 [] { prepareTyping(millionLineWindow(), u"List1"_s, Typing::Pausing); }},
                {"typeOnTapeQuickly", [] { typeCalculations(millionLineWindow(), Typing::Quick); },
                 [] { prepareTyping(millionLineWindow(), u"List1"_s, Typing::Quick); }},
            });
    }
    emptyTapeWindow.reset();
    longTapeWindow.reset();
    return status;
}
