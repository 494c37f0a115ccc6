// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QIcon>
#include <QImage>

// Paths of the compiled-in resources, shared by the windows that show them.
namespace numira::resources {
inline constexpr char iconPng[] = ":/icons/numira.png";         // 32 x 32, 16 colours
inline constexpr char splashPicture[] = ":/images/splash.png";  // 425 x 283, 256 colours

// A compiled-in PNG picture, read without consulting any image plugin.
QImage readPng(const char* path);

// The program's icon, as every window of the program shows it.
QIcon programIcon();
}  // namespace numira::resources
