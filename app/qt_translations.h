// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

class QCoreApplication;

// Installs Qt's own Bulgarian translations (qtbase_bg), so that the standard dialogs and the
// text boxes' context menus speak Bulgarian like the rest of the program. Returns false when
// they cannot be found; the program then runs on with Qt's English texts in those places.
bool installQtTranslations(QCoreApplication& application);
