// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

class QWidget;

// Places a top-level window in the middle of its screen's available area.
void centreOnScreen(QWidget& window);
