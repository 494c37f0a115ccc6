// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/tiled_paint_style.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

// The raster engine splits a fill of n spans into (n + 32) / 64 parts and runs
// them on its thread pool once there are two: 95 spans stay one part, and 24
// rows of three spans are 72.
constexpr int tileColumns = 64;
constexpr int tileRows = 24;

}  // namespace

TiledPaintStyle::TiledPaintStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

template <typename Draw>
void TiledPaintStyle::inTiles(const QRect& whole, QPainter* painter, Draw draw) {
    // Tiles count device pixels: at twice the density a tile spans half as many.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const int across = std::max(1, static_cast<int>(tileColumns / std::max(1.0, ratio)));
    const int down = std::max(1, static_cast<int>(tileRows / std::max(1.0, ratio)));
    for (int top = whole.top(); top <= whole.bottom(); top += down) {
        for (int left = whole.left(); left <= whole.right(); left += across) {
            // A tile of its own, whose edges cut every fill as the window's
            // edges do: a clip on the painter would make Qt draw some outlines
            // another way (checked on Qt 6.4.2: both of Fusion's bars, drawn
            // whole under a clip a tile at a time, differ from the bar drawn
            // once).
            const QSize size(std::min(across, whole.right() + 1 - left),
                             std::min(down, whole.bottom() + 1 - top));
            QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter tilePainter(&image);
            tilePainter.setFont(painter->font());
            tilePainter.setPen(painter->pen());
            tilePainter.setBrush(painter->brush());
            tilePainter.setRenderHints(painter->renderHints());
            tilePainter.translate(-left, -top);
            draw(&tilePainter);
            tilePainter.end();
            painter->drawImage(QPoint(left, top), image);
        }
    }
}

void TiledPaintStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    if (control != CC_ScrollBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    inTiles(option->rect, painter, [&](QPainter* tile) {
        QProxyStyle::drawComplexControl(control, option, tile, widget);
    });
}

// The whole bar only: Fusion draws its groove, contents and label through
// this style again, each inside the tile already clipped.
void TiledPaintStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    if (element != CE_ProgressBar) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    inTiles(option->rect, painter,
            [&](QPainter* tile) { QProxyStyle::drawControl(element, option, tile, widget); });
}
