// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/program_lifecycle.h"

#include "app/splash_window.h"
#include "ui/heap_trim.h"

#include <QTimer>
#include <QWidget>

#include <utility>

namespace {
constexpr int trimDelay = 200;  // ms
}  // namespace

ProgramLifecycle::ProgramLifecycle(MainWindowFactory createMainWindow, QObject* parent)
    : QObject(parent), createMainWindow(std::move(createMainWindow)) {}

void ProgramLifecycle::start() {
    if (stage != Stage::NotStarted) {
        return;
    }
    stage = Stage::StartSplash;
    SplashWindow* splash = openSplash();
    connect(splash, &SplashWindow::mainWindowDue, this, &ProgramLifecycle::openMainWindow);
}

void ProgramLifecycle::mainWindowClosing() {
    if (stage != Stage::MainWindowOpen) {
        return;
    }
    stage = Stage::ExitSplash;
    // Shown and its start timers stopped in this one handler, before the event loop runs
    // again: none of them ever ticks, so the exit splash never shows the bar or reopens the
    // main window.
    openSplash()->beginExitCountdown();
}

SplashWindow* ProgramLifecycle::openSplash() {
    auto* splash = new SplashWindow;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    // Counted as gone once it is destroyed, not merely closed, so that nothing of it is left
    // behind when the program ends.
    connect(splash, &QObject::destroyed, this, &ProgramLifecycle::splashDestroyed);
    currentSplash = splash;
    splash->show();
    return splash;
}

void ProgramLifecycle::openMainWindow() {
    QWidget* mainWindow = createMainWindow(*this);
    if (mainWindow != nullptr) {
        stage = Stage::MainWindowOpen;
        mainWindow->show();
    }
}

void ProgramLifecycle::splashDestroyed() {
    // The start splash that opened the main window leaves the program running; any other
    // splash going (the exit splash, or a start splash closed before its time) ends it.
    if (stage == Stage::MainWindowOpen) {
        // Start-up is over: the heap it used and freed (the splash picture above all) goes back
        // to the system once the main window has painted.
        QTimer::singleShot(trimDelay, this, giveFreedHeapBack);
        return;
    }
    stage = Stage::Ended;
    Q_EMIT finished();
}
