// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QString>

#include <string_view>

// The layers below ui/ hold their texts as UTF-8 in standard strings; this is
// the one way such a text becomes a Qt text.
inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
