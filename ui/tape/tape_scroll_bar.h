// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QScrollBar>

// The tape's scroll bar. The follow timer moves it a row every tick, and it
// paints only what a tick changes, on the thread that asks: on a long tape the
// handle moves a pixel only every few thousand rows, and a step that leaves the
// handle and the arrows as they were painted paints nothing; what it paints,
// it paints in tiles (ui/tiled_paint_style.h), with no worker thread.
class TapeScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit TapeScrollBar(QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What a value change can change in the picture: where the handle stands,
    // and whether the bar rests at either end.
    struct Picture {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Picture&) const = default;
    };
    Picture picture() const;

    Picture painted;
};
