// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "resources/program_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace numira::resources {

// Qt reads PNG itself. Left to find the format, it would first ask every image plugin, and so
// load all of them (the SVG library with them) for the program's whole life.
QImage readPng(const char* path) {
    QImageReader reader(QString::fromLatin1(path), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon programIcon() {
    return QIcon(QPixmap::fromImage(readPng(iconPng)));
}

}  // namespace numira::resources
