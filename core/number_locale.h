// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <string>

// The user's number conventions, as UTF-8 texts. The window builds it from the
// default QLocale; the core never reads the environment.
struct NumberLocale {
    std::string decimal = ",";
    std::string group = "\u00A0";
};
