// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/lost_display.h"

#include "ui/user_messages.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdio>
#include <mutex>

namespace {

// Set by reportLostDisplay(); every message is passed on to it, so sayDisplayLost must not be
// installed any other way.
QtMessageHandler beforeLostDisplay = nullptr;

void sayDisplayLost(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    static std::once_flag said;
    // Only warnings trigger the check, and only while the X connection has an error; call_once
    // prints the Bulgarian line a single time however many warnings follow, always ahead of Qt's
    // own words.
    if (type == QtWarningMsg && x11ConnectionBroken()) {
        std::call_once(said, [] { std::fputs(qPrintable(displayLostLine() + u'\n'), stderr); });
    }
    beforeLostDisplay(type, context, text);
}

}  // namespace

bool x11ConnectionBroken() {
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    // A null connection (no X link) counts as not broken.
    return x11 != nullptr && x11->connection() != nullptr &&
           xcb_connection_has_error(x11->connection()) != 0;
}

void reportLostDisplay() {
    // Qt hands back its own default handler when none was installed.
    beforeLostDisplay = qInstallMessageHandler(sayDisplayLost);
}
