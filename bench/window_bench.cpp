// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// What a key press costs in the real main window (offscreen), with the view's
// layout and painting that follow it, on an empty tape and on a tape of a
// million lines: the tape's view must not make "=" slower as the tape grows.
#include "ui/main_window.h"

#include "bench/ratio_reporter.h"

#include <QApplication>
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
    }
    const auto& window = longTapeWindow;
    QPushButton* equals = key(*window, "cr");
    for (auto _ : state) {
        equals->click();
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = static_cast<double>(window->calculatorState().tape().count());
}

BENCHMARK(BM_EqualsOnEmptyTape);
BENCHMARK(BM_EqualsOnMillionLineTape);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int status =
        runWithRatios(argc, argv, {{"BM_EqualsOnMillionLineTape", "BM_EqualsOnEmptyTape", 2.0}});
    longTapeWindow.reset();
    return status;
}
