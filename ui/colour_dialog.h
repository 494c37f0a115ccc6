// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QColor>

#include <functional>
#include <optional>

class QWidget;

// Asks the user for a colour, opening on the current one: the chosen colour,
// or nothing when the user cancelled. Tests answer in place of the real dialog.
using ColourAsker = std::function<std::optional<QColor>(QWidget* parent, const QColor& current)>;

// The real dialog, CommonDialog1: Qt's colour dialog.
std::optional<QColor> askColourWithDialog(QWidget* parent, const QColor& current);
