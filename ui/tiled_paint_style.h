// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QProxyStyle>

// Fusion, with scroll bars and progress bars painted in tiles of at most 64 by
// 64 pixels: the same pixels, all painted on the thread that asks.
//
// Qt's raster engine hands a blended fill or line that spans more than 95
// pixel rows (a line counts a row per pixel) to its worker threads, and waits
// for them. Fusion's scroll bar fills its groove with a gradient and outlines
// it; its progress bar draws translucent lines along its length. For bars this
// small, waking two threads and waiting for them costs more than the fill, and
// keeps two threads in the program. Clipped to a tile, no fill is that long.
class TiledPaintStyle : public QProxyStyle {
public:
    TiledPaintStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    template <typename Draw>
    static void inTiles(const QRect& whole, QPainter* painter, Draw draw);
};
