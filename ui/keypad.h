// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "core/key.h"

#include <array>
#include <cstdint>
#include <optional>

// How a key's caption is set: the window's default font, or one of the
// designed faces.
enum class KeyFont {
    Default,
    Operator,   // 13.5 pt
    Percent,    // 12 pt bold
    Separator,  // 8.25 pt bold
};

// One key of the keypad, as designed: places and sizes in twips (15 to a
// pixel), the back colour as 0x00BBGGRR where the key paints one of its own.
struct KeySpec {
    const char* objectName;
    const char* caption;
    const char* accessibleName;  // what a screen reader says; Bulgarian
    const char* toolTip;         // "" for none
    Key key;
    int left;
    int top;
    int width = 495;
    int height = 375;
    KeyFont font = KeyFont::Default;
    std::optional<std::uint32_t> backColour = std::nullopt;
};

inline constexpr std::uint32_t memoryKeyColour = 0x0080FF80;

// Graphical keys show a back colour: their own, or for the digit and separator
// keys the key colour of the settings.
constexpr bool isGraphical(const KeySpec& key) {
    return key.backColour || key.key <= Key::Separator;
}

// In tab order: the order in which the keys take the focus.
inline constexpr std::array keypad{
    KeySpec{"c1", "1", "1", "", Key::Digit1, 480, 2400},
    KeySpec{"c2", "2", "2", "", Key::Digit2, 1080, 2400},
    KeySpec{"c3", "3", "3", "", Key::Digit3, 1680, 2400},
    KeySpec{"c4", "4", "4", "", Key::Digit4, 480, 1920},
    KeySpec{"c5", "5", "5", "", Key::Digit5, 1080, 1920},
    KeySpec{"c6", "6", "6", "", Key::Digit6, 1680, 1920},
    KeySpec{"c7", "7", "7", "", Key::Digit7, 480, 1440},
    KeySpec{"c8", "8", "8", "", Key::Digit8, 1080, 1440},
    KeySpec{"c9", "9", "9", "", Key::Digit9, 1680, 1440},
    KeySpec{"c0", "0", "0", "", Key::Digit0, 480, 2880},
    KeySpec{"cr", "=", "Равно", "", Key::Equals, 1680, 2880, 495, 375, KeyFont::Default,
            0x00C0E0FF},
    KeySpec{"Command1", "*", "Умножение", "Умножение", Key::Multiply, 2280, 1440, 495, 375,
            KeyFont::Operator},
    KeySpec{"Command2", "/", "Деление", "Деление", Key::Divide, 2880, 1440, 495, 375,
            KeyFont::Operator},
    KeySpec{"Command3", ".", "Десетичен знак", "", Key::Separator, 1080, 2880, 495, 375,
            KeyFont::Separator},
    KeySpec{"Command4", "+", "Събиране", "Събиране", Key::Add, 2280, 2400, 495, 375,
            KeyFont::Operator},
    KeySpec{"Command5", "-", "Изваждане", "Изваждане", Key::Subtract, 2280, 1920, 495, 375,
            KeyFont::Operator},
    KeySpec{"Command6", "C", "Изчистване", "", Key::Clear, 480, 960, 495, 375, KeyFont::Default,
            0x0080C0FF},
    KeySpec{"Command7", "^", "Степенуване", "Степенуване", Key::Power, 2880, 1920, 495, 375,
            KeyFont::Operator},
    KeySpec{"Command8", "MR", "Извеждане на паметта", "Извежда паметта", Key::MemoryRecall, 2880,
            960, 495, 375, KeyFont::Default, memoryKeyColour},
    KeySpec{"Command9", "M+", "Запис в паметта", "Вкарва изведеното в текстовата кутия в паметта",
            Key::MemoryStore, 1680, 960, 495, 375, KeyFont::Default, memoryKeyColour},
    KeySpec{"Command10", "M-", "Изтриване на паметта", "Изтрива паметта", Key::MemoryErase, 2280,
            960, 495, 375, KeyFont::Default, memoryKeyColour},
    KeySpec{"Command11", "Пи", "Пи", "", Key::Pi, 2880, 2400},
    KeySpec{"Command12", "%", "Процент", "", Key::Percent, 3480, 960, 495, 375, KeyFont::Percent},
    KeySpec{"cmdSQRT", "Kорен", "Корен квадратен", "Корен квадратен", Key::SquareRoot, 2880, 2880,
            1095, 375},
    KeySpec{"Command13", "x^2", "Повдигане на 2-ра степен", "Повдигане на 2-ра степен", Key::Square,
            3480, 1920},
    KeySpec{"Command14", "x^3", "Повдигане на 3-та степен", "Повдигане на 3-та степен", Key::Cube,
            3480, 2400},
    KeySpec{"Command15", "1/x", "Реципрочна стойност", "", Key::Reciprocal, 3480, 1440},
    KeySpec{"Command16", "- /+", "Смяна на знака", "", Key::ChangeSign, 2280, 2880},
    KeySpec{"Command17", "Изчисти", "Изчисти историята", "Изчиства историята", Key::ClearTape, 4200,
            3240, 1815, 375},
    KeySpec{"Command18", "Back", "Изтриване на последния знак", "", Key::Back, 1080, 960, 495, 375,
            KeyFont::Default, 0x000080FF},
};
