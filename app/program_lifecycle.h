// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "app/splash_window.h"

// The program's run from the start splash to the exit splash.
//
//   start()                 the start splash shows; 2900 ms later it asks for the main window,
//                           which the factory creates and shows, and the splash closes
//   mainWindowClosing()     the main window is going: a fresh splash shows as the exit splash
//                           and closes itself after 800 ms
//   finished()              no window of the program is left: the program ends
//
// A start splash closed before its time ends the program without a main window; an exit
// splash closed early ends it at once. The lifecycle decides when the program ends, so Qt's
// quit-on-last-window-closed is switched off: between the main window closing and the exit
// splash showing there must be no moment that counts as "no window left".
class ProgramLifecycle : public QObject {
    Q_OBJECT
public:
    // Creates the main window (the lifecycle shows it) and wires its closing to
    // mainWindowClosing(). A null result leaves the program without a main window.
    using MainWindowFactory = std::function<QWidget*(ProgramLifecycle& lifecycle)>;

    explicit ProgramLifecycle(MainWindowFactory createMainWindow, QObject* parent = nullptr);

    void start();
    void mainWindowClosing();

    // The splash on screen, if any (the start or the exit splash).
    SplashWindow* splash() const { return currentSplash; }

Q_SIGNALS:
    void finished();

private:
    enum class Stage {
        NotStarted,
        StartSplash,     // the picture, then the bar, until the main window is due
        MainWindowOpen,  // the About window may open over it
        ExitSplash,      // the picture alone for 800 ms
        Ended,
    };

    SplashWindow* openSplash();
    void openMainWindow();
    void splashDestroyed();

    MainWindowFactory createMainWindow;
    Stage stage = Stage::NotStarted;
    QPointer<SplashWindow> currentSplash;
};
