// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QByteArray>

// The displays a desktop session offers, as its environment names them.
struct SessionDisplays {
    QByteArray requestedPlatform;  // QT_QPA_PLATFORM
    QByteArray sessionType;        // XDG_SESSION_TYPE
    QByteArray waylandDisplay;     // WAYLAND_DISPLAY
    QByteArray x11Display;         // DISPLAY
};

// The Qt platform to run on, or an empty value to leave the choice to Qt.
// - A platform the user named always wins (empty: nothing to change).
// - A Wayland session with an X server beside it (XWayland) runs on X: only there can the
//   splash be centred, borderless and kept off the task bar. Should that X server fail to
//   open, Wayland is the fallback.
// - A Wayland session alone runs natively on Wayland.
// - Anything else is left to Qt, which runs on X.
QByteArray choosePlatform(const SessionDisplays& session);

// The session's displays as this process's environment names them.
SessionDisplays sessionDisplaysFromEnvironment();

// Sets QT_QPA_PLATFORM to choosePlatform()'s answer, if any. Call before the QApplication.
void choosePlatformForSession();

// Whether the program runs natively on Wayland, where windows cannot place themselves and
// the shell decorates them by Qt's own drawing.
bool runsNativelyOnWayland();
