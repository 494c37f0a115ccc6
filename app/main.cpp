// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The program's entry: prepares Qt, shows the start splash and hands over to the event loop.
// From then on the program lives in its windows' events (see ProgramLifecycle).
#include <QApplication>

#include "app/main_window_factory.h"
#include "app/program_lifecycle.h"
#include "app/qt_translations.h"
#include "resources/program_icon.h"

int main(int argc, char* argv[]) {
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
