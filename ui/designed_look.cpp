// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/designed_look.h"

#include <QStyle>
#include <QStyleFactory>

#include <cmath>
#include <memory>

namespace designed {

QFont font(qreal pointSize, bool bold) {
    // Asked for by the generic name, never as "MS Sans Serif": a system that
    // has the old bitmap face would give it, and it does not scale.
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QPalette palette() {
    static const QPalette light = [] {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette palette = fusion ? fusion->standardPalette() : QPalette(QColor(0xEF, 0xEF, 0xEF));
        // Fusion's selection blue under white text reads at 3.7:1; this one,
        // of the same hue, at 5.1:1.
        palette.setColor(QPalette::Highlight, QColor(0x25, 0x74, 0xA9));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        return palette;
    }();
    return light;
}

ColourValue colourValue(const QColor& colour) {
    return colourFromRgb(colour.red(), colour.green(), colour.blue());
}

namespace {

double luminance(const QColor& colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor inkOn(const QColor& background) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

}  // namespace designed
