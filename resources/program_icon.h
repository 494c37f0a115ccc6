// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QIcon>

// Paths of the compiled-in resources, shared by the windows that show them.
namespace numira::resources {
inline constexpr char iconPng[] = ":/icons/numira.png";      // 32 x 32, 16 colours
inline constexpr char iconSvg[] = ":/icons/numira.svg";      // the same design, scalable
inline constexpr char splashJpeg[] = ":/images/splash.jpg";  // 425 x 283

// The program's icon, as every window of the program shows it.
QIcon programIcon();
}  // namespace numira::resources
