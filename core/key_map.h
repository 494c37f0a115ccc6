// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "core/key.h"

#include <optional>

// The keyboard's way into the calculator: a typed character code gives the key
// whose press it stands for, or nothing. Both "," and "." give the separator
// key; which separator it types follows the decimal mode.
std::optional<Key> keyForCharacter(char16_t code);
