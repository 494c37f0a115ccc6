// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "resources/program_icon.h"

namespace numira::resources {

QIcon programIcon() {
    return QIcon(QString::fromLatin1(iconPng));
}

}  // namespace numira::resources
