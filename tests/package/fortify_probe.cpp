// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// A copy into a buffer of known size with a length known only at run time: built with the
// program's own options, the fortified headers turn it into a checked call (__memcpy_chk).
// The program itself makes no such call, so hardening-check finds no checked call in it;
// this object shows that the build does fortify.
#include <cstddef>
#include <cstring>

char numiraFortifyProbe(const char* from, std::size_t length);

char numiraFortifyProbe(const char* from, std::size_t length) {
    char into[16];
    std::memcpy(into, from, length);
    return into[length / 2];
}
