// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// What a key press costs in the real main window (offscreen), with the view's
// layout and painting that follow it, on an empty tape and on a tape of a
// million lines: the tape's view must not make "=" slower as the tape grows.
#include "ui/main_window.h"

#include "bench/ratio_reporter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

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
    return window.findChild<QPushButton*>(name);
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

// Filled once, and gone before the application is.
std::unique_ptr<MainWindow> longTapeWindow;

void BM_EqualsOnMillionLineTape(benchmark::State& state) {
    if (!longTapeWindow) {
        longTapeWindow = newWindow();
        key(*longTapeWindow, "c1")->click();
        QPushButton* equals = key(*longTapeWindow, "cr");
        while (longTapeWindow->calculatorState().tape().count() < millionLines)
            equals->click();
        // The user clicks the newest line, so that the follow timer has no
        // million lines to walk: both benchmarks then follow the same few.
        auto* tape = longTapeWindow->findChild<QAbstractItemView*>("List1");
        tape->setCurrentIndex(tape->model()->index(tape->model()->rowCount() - 1, 0));
    }
    const auto& window = longTapeWindow;
    QPushButton* equals = key(*window, "cr");
    for (auto _ : state) {
        equals->click();
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = static_cast<double>(window->calculatorState().tape().count());
}

// The whole export of a million-line tape: gathering the lines, selecting the
// newest, writing the file atomically.
void BM_ExportMillionLineTape(benchmark::State& state) {
    auto window = newWindow();
    key(*window, "c1")->click();
    QPushButton* equals = key(*window, "cr");
    while (window->calculatorState().tape().count() < millionLines) equals->click();
    QTemporaryDir folder;
    const QString path = folder.filePath("history.TXT");
    window->setSaveFileNameAsker([&](QWidget*) { return path; });
    QPushButton* save = key(*window, "SaveHist");
    for (auto _ : state) save->click();
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// The floor: the same bytes, ready in memory, written with one QFile::write.
void BM_WriteSameBytesWithQFile(benchmark::State& state) {
    HistoryTape tape;
    for (std::size_t i = 0; i < millionLines / 3; ++i) {
        tape.append("1");
        tape.append("=");
        tape.append("1");
    }
    const auto [lines, end] = tape.gatherForExport();
    const std::string bytes = std::string(lines) + std::string(end);
    QTemporaryDir folder;
    const QString path = folder.filePath("history.TXT");
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) state.SkipWithError("cannot write");
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK(BM_EqualsOnEmptyTape);
BENCHMARK(BM_EqualsOnMillionLineTape);
BENCHMARK(BM_ExportMillionLineTape)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameBytesWithQFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int status =
        runWithRatios(argc, argv, {{"BM_EqualsOnMillionLineTape", "BM_EqualsOnEmptyTape", 2.0},
                                   {"BM_ExportMillionLineTape", "BM_WriteSameBytesWithQFile", 2.0}});
    longTapeWindow.reset();
    return status;
}
