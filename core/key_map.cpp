// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/key_map.h"

// Turns a typed character code into the key it presses: '0' to '9' give digit keys by their offset
// from '0' ('7' gives digitKey(7)), ',' and '.' the separator, '\r' equals, '\b' back, and any
// other code gives nothing.
std::optional<Key> keyForCharacter(char16_t code) {
    if (code >= u'0' && code <= u'9')
        return digitKey(code - u'0');
    switch (code) {
        case u',':
        case u'.':
            return Key::Separator;
        case u'+':
            return Key::Add;
        case u'-':
            return Key::Subtract;
        case u'*':
            return Key::Multiply;
        case u'/':
            return Key::Divide;
        case u'\r':  // Enter
            return Key::Equals;
        case u'\b':  // Backspace
            return Key::Back;
        default:
            return std::nullopt;
    }
}
