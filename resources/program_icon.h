// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QIcon>
#include <QImage>

// Paths of the compiled-in resources, shared by the windows that show them.
namespace numira::resources {
// The icon at every size a desktop asks for, all rendered from numira.svg; the 32 px one is
// the icon's natural size.
inline constexpr char iconPngPattern[] = ":/icons/numira-%1.png";
inline constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
inline constexpr int naturalIconSize = 32;
inline constexpr char splashPicture[] = ":/images/splash.png";       // 425 x 283, 256 colours
inline constexpr char splashPicture2x[] = ":/images/splash@2x.png";  // 850 x 566, for 2x

// A compiled-in PNG picture, read without consulting any image plugin.
QImage readPng(const QString& path);

// The program's icon, as every window of the program shows it. Made once, on the first call,
// and kept by the application object: every window shares the one icon, so that Qt's pixmap
// cache, keyed by the icon's images, holds its scaled copies once.
QIcon programIcon();
}  // namespace numira::resources
