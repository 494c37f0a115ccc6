// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The program's entry: prepares Qt, shows the start splash and hands over to the event loop.
// From then on the program lives in its windows' events (see ProgramLifecycle).
#include <QApplication>

#include <cstdio>

#include "app/main_window_factory.h"
#include "app/program_lifecycle.h"
#include "app/qt_translations.h"
#include "resources/program_icon.h"

namespace {

// Qt aborts when it finds no display to open; say so plainly instead.
bool hasGraphicalDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!hasGraphicalDisplay()) {
        std::fputs(
            "Нумира: няма графичен екран (DISPLAY не е зададен); "
            "стартирайте я в работния плот или с xvfb-run numira\n",
            stderr);
        return 1;
    }
    QApplication application(argc, argv);

    // What the controls need before the first window: the Fusion style, which paints a key's
    // own colours (the desktop's native styles may ignore them), and Qt's Bulgarian texts.
    // Either may be missing; the program starts all the same.
    QApplication::setStyle(QStringLiteral("Fusion"));
    installQtTranslations(application);

    QApplication::setWindowIcon(numira::resources::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.numira.Numira"));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    ProgramLifecycle lifecycle(&createMainWindow);
    QObject::connect(&lifecycle, &ProgramLifecycle::finished, &application,
                     &QCoreApplication::quit);
    lifecycle.start();
    return QApplication::exec();
}
