// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "storage/settings_file.h"

class ProgramLifecycle;
class QWidget;

// Creates the program's main window (Form1) on the given settings file, wired to the lifecycle:
// its closing starts the exit splash, and its "За Numira" opens a fresh About window.
QWidget* createMainWindow(ProgramLifecycle& lifecycle, const SettingsFile& settings);
