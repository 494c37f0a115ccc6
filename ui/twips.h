// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QRect>
#include <QSize>

// The windows are designed in twips: 1440 to the inch, so 15 make one pixel
// at 96 dots per inch. Every designed place and size reaches Qt through here.
namespace twips {

constexpr int pixels(int twips) {
    return twips / 15;
}

constexpr QSize size(int width, int height) {
    return QSize(pixels(width), pixels(height));
}

constexpr QRect rect(int left, int top, int width, int height) {
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

}  // namespace twips
