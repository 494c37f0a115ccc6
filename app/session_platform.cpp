// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/session_platform.h"

#include <QGuiApplication>

QByteArray choosePlatform(const SessionDisplays& session) {
    // A platform the user named is kept; the empty answer leaves QT_QPA_PLATFORM untouched.
    if (!session.requestedPlatform.isEmpty()) {
        return {};
    }
    // Either a set WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland marks a Wayland session.
    const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
    if (!wayland) {
        return {};
    }
    // With WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 the answer is "xcb;wayland": Qt tries xcb
    // first, then Wayland. Without DISPLAY it is "wayland" alone.
    return session.x11Display.isEmpty() ? QByteArrayLiteral("wayland")
                                        : QByteArrayLiteral("xcb;wayland");
}

SessionDisplays sessionDisplaysFromEnvironment() {
    return {.requestedPlatform = qgetenv("QT_QPA_PLATFORM"),
            .sessionType = qgetenv("XDG_SESSION_TYPE"),
            .waylandDisplay = qgetenv("WAYLAND_DISPLAY"),
            .x11Display = qgetenv("DISPLAY")};
}

void choosePlatformForSession() {
    const QByteArray platform = choosePlatform(sessionDisplaysFromEnvironment());
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
}

bool runsNativelyOnWayland() {
    // Asks for the platform Qt actually opened, so under "xcb;wayland" it tells which of the two
    // won.
    return QGuiApplication::platformName() == QLatin1StringView("wayland");
}
