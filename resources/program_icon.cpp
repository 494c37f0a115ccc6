// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "resources/program_icon.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPixmap>
#include <QVariant>

namespace numira::resources {

namespace {
constexpr char iconProperty[] = "numiraProgramIcon";
}  // namespace

// Qt reads PNG itself. Left to find the format, it would first ask every image plugin, and so
// load all of them (the SVG library with them) for the program's whole life.
QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon programIcon() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr) {
        const QVariant kept = application->property(iconProperty);
        if (kept.isValid()) {
            return kept.value<QIcon>();
        }
    }
    QIcon icon;
    for (const int size : iconSizes) {
        icon.addPixmap(QPixmap::fromImage(readPng(QString::fromLatin1(iconPngPattern).arg(size))));
    }
    if (application != nullptr) {
        application->setProperty(iconProperty, QVariant::fromValue(icon));
    }
    return icon;
}

}  // namespace numira::resources
