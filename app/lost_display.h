// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// Whether the application's X connection has broken. False on any other
// platform, and before the QGuiApplication exists.
bool x11ConnectionBroken();

// Once the display is open: should the X connection break, Qt says so in
// English and ends the program; this puts displayLostLine() (ui/user_messages.h)
// before its words.
void reportLostDisplay();
