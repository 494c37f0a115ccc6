// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <string>
#include <utility>

// The user's number conventions, as UTF-8 texts. The window builds it from the
// default QLocale; the core never reads the environment.
struct NumberLocale {
    std::string decimal = ",";
    std::string group = "\u00A0";
};

// The conventions the calculator works by under a locale that writes decimals
// with `decimal` and groups digits with `group`. The decimal mode types only
// "," or ".", so a locale's own conventions are taken only where its separator
// is one of them; elsewhere (Arabic and Persian write "٫") typed decimals
// could never be read, and results would show a separator no key types. There
// the calculator works with "." and no grouping: point mode, as in C.
inline NumberLocale numberLocaleFor(std::string decimal, std::string group) {
    if (decimal == "," || decimal == ".")
        return {std::move(decimal), std::move(group)};
    return {".", ""};
}
