// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

class ProgramLifecycle;
class QWidget;

// Creates the program's main window (Form1), wired to the lifecycle: its closing starts the
// exit splash, and its "За Numira" opens a fresh About window.
QWidget* createMainWindow(ProgramLifecycle& lifecycle);
