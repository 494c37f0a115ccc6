// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// Draws the splash picture at one scale: 425 x 283 times SCALE pixels, the icon rendered from the
// SVG at that scale beforehand (rsvg-convert), saved as a 256-colour PNG that Qt reads without
// any image plugin. See resources/README.md for the commands.
//   draw_splash SCALE ICON.png OUT.png
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 4) {
        std::fputs("usage: draw_splash SCALE ICON.png OUT.png\n", stderr);
        return 2;
    }
    const int scale = std::atoi(argv[1]);
    const QImage icon(QString::fromLocal8Bit(argv[2]));
    if (scale < 1 || icon.isNull()) {
        std::fputs("draw_splash: a scale of 1 or more and a readable icon are needed\n", stderr);
        return 2;
    }

    QImage picture(425 * scale, 283 * scale, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);

    // Night blue to a dark teal: the bottom, behind the white caption "Зареждане...", stays
    // dark enough for it to read at well over 4.5:1.
    QLinearGradient ground(0, 0, 0, 283);
    ground.setColorAt(0, QColor(0x0b2a5b));
    ground.setColorAt(1, QColor(0x15596a));
    painter.fillRect(QRectF(0, 0, 425, 283), ground);

    painter.drawImage(QRectF(26, 50, 140, 140), icon);

    auto text = [&](const QString& what, const QPointF& at, int pixelSize, bool bold,
                    const QColor& colour) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize * scale);
        font.setBold(bold);
        painter.save();
        painter.scale(1.0 / scale, 1.0 / scale);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(at * scale, what);
        painter.restore();
    };
    const QString name = QStringLiteral("Нумира");
    text(name, QPointF(189, 128), 46, true, QColor(0, 0, 0, 0x80));
    text(name, QPointF(186, 125), 46, true, Qt::white);
    text(QStringLiteral("настолен калкулатор"), QPointF(189, 162), 17, false, QColor(0xffe066));
    text(QStringLiteral("с лента на историята"), QPointF(189, 184), 12, false, QColor(0xd6e6f2));
    painter.setPen(QPen(QColor(0xff, 0xe0, 0x66, 0x88), 1));
    painter.drawLine(QPointF(186, 142.5), QPointF(400, 142.5));
    painter.end();

    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    return indexed.save(QString::fromLocal8Bit(argv[3]), "png") ? 0 : 1;
}
