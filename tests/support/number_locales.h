// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The two number conventions the tests run under. Plain C++, for the core's
// tests.
#pragma once

#include "core/number_locale.h"

// Decimal comma, a no-break space between thousands.
inline const NumberLocale bulgarian{",", "\u00A0"};
// Decimal point, a comma between thousands.
inline const NumberLocale english{".", ","};
