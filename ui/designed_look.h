// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "settings/colour_value.h"

#include <QColor>
#include <QFont>
#include <QPalette>

// The windows were drawn in "MS Sans Serif" at fixed point sizes on a light
// face. These give the same on any desktop: the system's sans-serif at the
// size asked for, whatever font the desktop chose, and a light palette that a
// dark desktop theme does not reach.
namespace designed {

// A window's default font: 8 pt.
inline constexpr qreal defaultPointSize = 8;

QFont font(qreal pointSize = defaultPointSize, bool bold = false);

// Fusion's own light palette: the platform colours the design's controls
// take where it gives them none (a window face, a list, an ordinary key), with
// a selection colour that white text stands out from.
QPalette palette();

// A designed or chosen colour as Qt paints it, and back.
constexpr QColor colour(ColourValue value) {
    return QColor(redOf(value), greenOf(value), blueOf(value));
}
ColourValue colourValue(const QColor& colour);

// The contrast ratio of two colours, 1 to 21, after WCAG 2.
double contrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever stands out more from the given background.
QColor inkOn(const QColor& background);

}  // namespace designed
