// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// A desktop font of another size for as long as the object lives, as a user's
// desktop settings would give the application.
#pragma once

#include <QApplication>
#include <QFont>

class DesktopFont {
public:
    explicit DesktopFont(qreal pointSize) : before(QApplication::font()) {
        QFont desktop = before;
        desktop.setPointSizeF(pointSize);
        QApplication::setFont(desktop);
    }
    ~DesktopFont() { QApplication::setFont(before); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont before;
};
