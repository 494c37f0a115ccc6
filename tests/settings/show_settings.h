// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "settings/colour_settings.h"

#include <QByteArray>
#include <QByteArrayList>

// The four fields as one readable line for QCOMPARE: each in brackets,
// percent-encoded, or "missing".
inline QByteArray show(const ColourSettings& settings) {
    QByteArrayList parts;
    for (const auto& field : settings.fields)
        parts += field ? '[' + QByteArray::fromStdString(*field).toPercentEncoding() + ']'
                       : QByteArray("missing");
    return parts.join(' ');
}
