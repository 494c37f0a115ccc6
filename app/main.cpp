// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The program's entry: prepares Qt, shows the start splash and hands over to the event loop.
// From then on the program lives in its windows' events (see ProgramLifecycle).
#include "app/display_opening_guard.h"
#include "app/lost_display.h"
#include "app/main_window_factory.h"
#include "app/program_environment.h"
#include "app/program_lifecycle.h"
#include "app/qt_translations.h"
#include "app/session_platform.h"
#include "resources/program_icon.h"
#include "ui/user_messages.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace {

// Without any display to name, Qt would abort; say so plainly instead. A display
// that is named but cannot be opened is caught while Qt opens it.
bool hasGraphicalDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
    prepareProgramEnvironment();
    if (!hasGraphicalDisplay()) {
        std::fputs(qPrintable(noDisplayLine() + u'\n'), stderr);
        return 1;
    }
    choosePlatformForSession();
    std::optional<DisplayOpeningGuard> openingDisplay(std::in_place);
    QApplication application(argc, argv);
    openingDisplay.reset();
    reportLostDisplay();

    // What the controls need before the first window: the Fusion style, which paints a key's
    // own colours (the desktop's native styles may ignore them), and Qt's Bulgarian texts.
    // Either may be missing; the program starts all the same.
    QApplication::setStyle(QStringLiteral("Fusion"));
    installQtTranslations(application);

    QApplication::setWindowIcon(numira::resources::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.numira.Numira"));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    ProgramLifecycle lifecycle([](ProgramLifecycle& self) {
        return createMainWindow(self, SettingsFile::forThisProgram());
    });
    QObject::connect(&lifecycle, &ProgramLifecycle::finished, &application,
                     &QCoreApplication::quit);
    lifecycle.start();
    return QApplication::exec();
}
