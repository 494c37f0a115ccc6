// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QProxyStyle>

// Fusion, with scroll bars and progress bars painted in tiles of at most 64
// pixels across and 24 down: the same pixels, all painted on the thread that
// asks.
//
// Qt's raster engine hands a blended fill or line made of more than 95 spans
// to its worker threads, and waits for them. A span is a run of one row: a
// plain fill or a line gives one a row, an antialiased fill up to three (its
// two partly covered edges and the middle). Fusion's scroll bar fills its
// groove with a gradient and outlines it (in Qt 6.11 with more spans a row: a
// tile of 64 rows passed 95); its progress bar draws translucent lines along
// its length. For bars this small, waking two threads and waiting for them
// costs more than the fill, and keeps two threads in the program. Clipped to a
// tile of 24 rows, no fill has that many spans. Checked on Qt 6.4.2, 6.8.2 and
// 6.11.2: painted whole, either bar starts the two threads on all three; in
// tiles of 64 rows, 6.11.2's scroll bar still did.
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
