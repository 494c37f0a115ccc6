// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/key_style.h"

#include "ui/designed_look.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace {

// The rim and bevel take up two pixels on each side.
constexpr int rimWidth = 2;

QColor mix(const QColor& a, const QColor& b, double towardB) {
    auto channel = [towardB](int x, int y) { return qRound(x + (y - x) * towardB); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

// A frame one logical pixel wide, drawn as filled strips: a line's pen lands
// on device pixels differently at its two ends at 2x, a strip covers exactly
// its own logical pixels at any scale, so the frame is as wide on every side.
void drawFrame(QPainter* painter, const QRect& rect, const QColor& topLeft,
               const QColor& bottomRight) {
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter->fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

void drawFace(QPainter* painter, const QRect& rect, const QColor& face, const QColor& ink,
              bool down) {
    painter->fillRect(rect, face);

    // The rim leans to the ink, so it shows on a white face and on a black one.
    const QColor rim = mix(face, ink, 0.65);
    drawFrame(painter, rect, rim, rim);

    // Lit from the top left; pressed, the light comes from the bottom right.
    const QColor light = mix(face, Qt::white, 0.6);
    const QColor shade = mix(face, Qt::black, 0.3);
    drawFrame(painter, rect.adjusted(1, 1, -1, -1), down ? shade : light, down ? light : shade);
}

void drawFocusMark(QPainter* painter, const QRect& rect, const QColor& ink) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(ink, 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

}  // namespace

KeyStyle::KeyStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void KeyStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }

    const QColor face = button->palette.color(QPalette::Button);
    const QColor ink = designed::inkOn(face);
    const bool down = button->state & (State_Sunken | State_On);
    drawFace(painter, button->rect, face, ink, down);

    QStyleOptionButton label(*button);
    label.rect = subElementRect(SE_PushButtonContents, button, widget);
    if (down)
        label.rect.translate(1, 1);
    label.palette.setColor(QPalette::ButtonText, ink);
    label.palette.setColor(QPalette::Disabled, QPalette::ButtonText, mix(ink, face, 0.55));
    baseStyle()->drawControl(CE_PushButtonLabel, &label, painter, widget);

    // As Fusion does for its own keys: the mark shows once the keyboard has
    // moved the focus.
    if ((button->state & State_HasFocus) && (button->state & State_KeyboardFocusChange))
        drawFocusMark(painter, subElementRect(SE_PushButtonFocusRect, button, widget), ink);
}

QRect KeyStyle::subElementRect(SubElement element, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (element) {
        case SE_PushButtonContents:
            return option->rect.adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth);
        case SE_PushButtonFocusRect:
            return option->rect.adjusted(rimWidth + 1, rimWidth + 1, -rimWidth - 1, -rimWidth - 1);
        default:
            return QProxyStyle::subElementRect(element, option, widget);
    }
}
