// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "support/widget_test_fixture.h"

#include "app/program_environment.h"
#include "app/qt_translations.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QStyleFactory>

namespace {

// Before main(), hence before QApplication looks for its logging rules; and
// Qt's own settings kept off the disk, as the program keeps them.
void prepareTheTestProcess() {
    QStandardPaths::setTestModeEnabled(true);
    keepQtSettingsOffTheDisk();
}
Q_CONSTRUCTOR_FUNCTION(prepareTheTestProcess)

}  // namespace

bool UiTestFixture::setUp(QtTranslations translations) {
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    if (!folders.root.isValid() || !QDir(folders.program).exists())
        return false;
    return translations == QtTranslations::Skip ||
           installQtTranslations(*QCoreApplication::instance());
}

void UiTestFixture::tearDown() {
    QLocale::setDefault(QLocale::c());
}
