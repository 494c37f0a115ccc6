// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QString>

// The line the program prints, to stderr, when the display goes away under it.
QString displayLostLine();

// Whether the application's X connection has broken. False on any other
// platform, and before the QGuiApplication exists.
bool x11ConnectionBroken();

// Once the display is open: should the X connection break, Qt says so in
// English and ends the program; this puts displayLostLine() before its words.
void reportLostDisplay();
