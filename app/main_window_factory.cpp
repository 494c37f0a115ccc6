// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/main_window_factory.h"

#include "app/about_window.h"
#include "app/program_lifecycle.h"
#include "ui/main_window.h"

QWidget* createMainWindow(ProgramLifecycle& lifecycle) {
    auto* window = new MainWindow(SettingsFile::forThisProgram());
    QObject::connect(window, &MainWindow::closing, &lifecycle,
                     &ProgramLifecycle::mainWindowClosing);
    QObject::connect(window, &MainWindow::aboutRequested, window, [] { AboutWindow::openModal(); });
    return window;
}
