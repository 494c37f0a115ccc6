// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/qt_translations.h"

#include "app/missing_qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtTranslations(QCoreApplication& application) {
    // The interface is Bulgarian whatever the user's locale, so the catalogue is named outright.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_bg"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator))
        return false;
    // Installed after Qt's catalogue, so asked before it, for the texts it lacks.
    return QCoreApplication::installTranslator(new MissingQtTranslations(&application));
}
