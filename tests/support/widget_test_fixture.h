// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The set-up every suite that opens windows shares: the program's look and
// language, and settings and per-user folders of the suite's own.
#pragma once

#include "storage/settings_file.h"
#include "support/settings_folders.h"

// Linking this fixture turns on QStandardPaths' test mode before the
// application starts, so that nothing Qt reads or writes per user (its own
// QtProject.conf, the program's per-user NMR.dat) is the real one.
class UiTestFixture {
public:
    enum class QtTranslations { Skip, Install };

    // From initTestCase: the Fusion style, Bulgarian as the default locale,
    // and, where asked, Qt's own Bulgarian translations. False where the
    // temporary folder or the translations are missing.
    [[nodiscard]] bool setUp(QtTranslations translations = QtTranslations::Skip);
    // From cleanupTestCase: the default locale back to C.
    void tearDown();

    // A program folder and a per-user folder of the fixture's own, so that no
    // window reads a settings file the test did not make. Usable from
    // construction on, set-up or not.
    SettingsFile settings() const { return folders.file(); }

private:
    Folders folders;
};
