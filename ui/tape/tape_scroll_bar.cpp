// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/tape/tape_scroll_bar.h"

#include "ui/tiled_paint_style.h"

#include <QStyleOptionSlider>

TapeScrollBar::TapeScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    auto* tiled = new TiledPaintStyle;
    // The style is parented to the bar so that it is deleted with it; setStyle() does not take
    // ownership.
    tiled->setParent(this);
    setStyle(tiled);
}

TapeScrollBar::Picture TapeScrollBar::picture() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        value() == minimum(), value() == maximum()};
}

void TapeScrollBar::sliderChange(SliderChange change) {
    // A value step that leaves the handle rectangle and both end flags as last painted skips the
    // base handling and so schedules no repaint.
    if (change == SliderValueChange && picture() == painted)
        return;
    QScrollBar::sliderChange(change);
}

void TapeScrollBar::paintEvent(QPaintEvent* event) {
    // Recorded here, so the next value change compares against what is on screen.
    painted = picture();
    QScrollBar::paintEvent(event);
}
