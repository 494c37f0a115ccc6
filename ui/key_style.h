// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QProxyStyle>

// The look of a key that shows a back colour of its own: the face is flat in
// exactly the key's Button colour (Fusion's gradient would lighten and grey
// it), and everything drawn on it (the caption, the rim, the focus mark) is
// black or white, whichever stands out more from that face, so a key stays
// readable whatever colour the user gives it and whatever the desktop's
// palette. Pressed, the bevel turns inward and the caption moves down a pixel.
// Fusion draws everything else.
class KeyStyle : public QProxyStyle {
public:
    KeyStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
};
