// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/main_window_factory.h"

#include "app/about_window.h"
#include "app/program_lifecycle.h"
#include "app/session_platform.h"
#include "ui/main_window.h"

#include <QEvent>
#include <QTimer>

namespace {

// On native Wayland, Qt draws the title bar itself and always puts a maximise button on it
// (seen with Qt 6.4.2's Wayland plugin under weston; not re-checked on 6.8 or 6.11, whose
// plugin this machine lacks). A maximise request is turned straight back to the normal state.
class StaysNormal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
                // Once the compositor's change has been taken in, not from inside it.
                QTimer::singleShot(0, window, [window] { window->showNormal(); });
            }
        }
        return false;
    }
};

}  // namespace

QWidget* createMainWindow(ProgramLifecycle& lifecycle, const SettingsFile& settings) {
    auto* window = new MainWindow(settings);
    QObject::connect(window, &MainWindow::closing, &lifecycle,
                     &ProgramLifecycle::mainWindowClosing);
    QObject::connect(window, &MainWindow::aboutRequested, window, [] { AboutWindow::openModal(); });
    if (runsNativelyOnWayland()) {
        // The title bar's buttons spelled out, the maximise button left off: a compositor that
        // draws the decorations itself follows these.
        window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint);
        window->installEventFilter(new StaysNormal(window));
        // A compositor that grants the maximise (weston) requires the window to take the size it
        // gives, and ends a program whose fixed-size window cannot: the window may grow around
        // its fixed layout until the request is turned back.
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    return window;
}
