// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "support/widget_test_fixture.h"

#include "app/qt_translations.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QStyleFactory>

namespace {

// Before main(), hence before QApplication looks for its logging rules.
void useTestStandardPaths() {
    QStandardPaths::setTestModeEnabled(true);
}
Q_CONSTRUCTOR_FUNCTION(useTestStandardPaths)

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
