// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

class QWidget;

// Places a top-level window in the middle of its screen's available area: the
// one rule of the splash, the About window and the main window. The client
// area is what is centred, since its size is known before the window manager
// has framed the window.
void centreOnScreen(QWidget& window);
