// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// The main window's controls as designed, in two tables: the keypad, and the
// other controls that take the focus. Places and sizes are in twips (15 to a
// pixel, ui/twips.h); each control's place in the tab order is its `tab`.

#include "core/key.h"
#include "ui/designed_look.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The face of a caption: the system's sans at a point size, the window's
// default 8 pt where the design names none.
struct Face {
    qreal pointSize = designed::defaultPointSize;
    bool bold = false;
};

inline constexpr Face operatorFace{13.5};
inline constexpr Face percentFace{12, true};
inline constexpr Face separatorFace{8.25, true};

// One key of the keypad, as designed: the back colour as 0x00BBGGRR where the
// key paints one of its own.
struct KeySpec {
    const char* objectName;
    int tab;
    const char* caption;
    const char* accessibleName;  // what a screen reader says; Bulgarian
    const char* toolTip;         // "" for none
    Key key;
    int left;
    int top;
    int width = 495;
    int height = 375;
    Face face = {};
    std::optional<std::uint32_t> backColour = std::nullopt;
};

inline constexpr std::uint32_t memoryKeyColour = 0x0080FF80;

// Graphical keys show a back colour: their own, or for the digit and separator
// keys the key colour of the settings.
constexpr bool isGraphical(const KeySpec& key) {
    return key.backColour || key.key <= Key::Separator;
}

inline constexpr std::array keypad{
    KeySpec{"c1", 1, "1", "1", "", Key::Digit1, 480, 2400},
    KeySpec{"c2", 2, "2", "2", "", Key::Digit2, 1080, 2400},
    KeySpec{"c3", 3, "3", "3", "", Key::Digit3, 1680, 2400},
    KeySpec{"c4", 4, "4", "4", "", Key::Digit4, 480, 1920},
    KeySpec{"c5", 5, "5", "5", "", Key::Digit5, 1080, 1920},
    KeySpec{"c6", 6, "6", "6", "", Key::Digit6, 1680, 1920},
    KeySpec{"c7", 7, "7", "7", "", Key::Digit7, 480, 1440},
    KeySpec{"c8", 8, "8", "8", "", Key::Digit8, 1080, 1440},
    KeySpec{"c9", 9, "9", "9", "", Key::Digit9, 1680, 1440},
    KeySpec{"c0", 10, "0", "0", "", Key::Digit0, 480, 2880},
    KeySpec{"cr", 11, "=", "Равно", "", Key::Equals, 1680, 2880, 495, 375, Face{}, 0x00C0E0FF},
    KeySpec{"Command1", 12, "*", "Умножение", "Умножение", Key::Multiply, 2280, 1440, 495, 375,
            operatorFace},
    KeySpec{"Command2", 13, "/", "Деление", "Деление", Key::Divide, 2880, 1440, 495, 375,
            operatorFace},
    KeySpec{"Command3", 14, ".", "Десетичен знак", "", Key::Separator, 1080, 2880, 495, 375,
            separatorFace},
    KeySpec{"Command4", 15, "+", "Събиране", "Събиране", Key::Add, 2280, 2400, 495, 375,
            operatorFace},
    KeySpec{"Command5", 16, "-", "Изваждане", "Изваждане", Key::Subtract, 2280, 1920, 495, 375,
            operatorFace},
    KeySpec{"Command6", 17, "C", "Изчистване", "", Key::Clear, 480, 960, 495, 375, Face{},
            0x0080C0FF},
    KeySpec{"Command7", 18, "^", "Степенуване", "Степенуване", Key::Power, 2880, 1920, 495, 375,
            operatorFace},
    KeySpec{"Command8", 19, "MR", "Извеждане на паметта", "Извежда паметта", Key::MemoryRecall,
            2880, 960, 495, 375, Face{}, memoryKeyColour},
    KeySpec{"Command9", 20, "M+", "Запис в паметта",
            "Вкарва изведеното в текстовата кутия в паметта", Key::MemoryStore, 1680, 960, 495, 375,
            Face{}, memoryKeyColour},
    KeySpec{"Command10", 21, "M-", "Изтриване на паметта", "Изтрива паметта", Key::MemoryErase,
            2280, 960, 495, 375, Face{}, memoryKeyColour},
    KeySpec{"Command11", 22, "Пи", "Пи", "", Key::Pi, 2880, 2400},
    KeySpec{"Command12", 23, "%", "Процент", "", Key::Percent, 3480, 960, 495, 375, percentFace},
    KeySpec{"cmdSQRT", 24, "Kорен", "Корен квадратен", "Корен квадратен", Key::SquareRoot, 2880,
            2880, 1095, 375},
    KeySpec{"Command13", 26, "x^2", "Повдигане на 2-ра степен", "Повдигане на 2-ра степен",
            Key::Square, 3480, 1920},
    KeySpec{"Command14", 27, "x^3", "Повдигане на 3-та степен", "Повдигане на 3-та степен",
            Key::Cube, 3480, 2400},
    KeySpec{"Command15", 28, "1/x", "Реципрочна стойност", "", Key::Reciprocal, 3480, 1440},
    KeySpec{"Command16", 29, "- /+", "Смяна на знака", "", Key::ChangeSign, 2280, 2880},
    KeySpec{"Command17", 31, "Изчисти", "Изчисти историята", "Изчиства историята", Key::ClearTape,
            4200, 3240, 1815, 375},
    KeySpec{"Command18", 33, "Back", "Изтриване на последния знак", "", Key::Back, 1080, 960, 495,
            375, Face{}, 0x000080FF},
};

// The other controls of the window that take the focus.
struct ControlSpec {
    const char* objectName;
    int tab;
    const char* accessibleName;  // "" where the name follows the caption
    const char* toolTip;
    int left;
    int top;
    int width;
    int height;
    Face face = {};
};

inline constexpr ControlSpec displaySpec{"txt1", 0,       "Екран на калкулатора", "", 0, 240, 4215,
                                         540,    Face{18}};
inline constexpr ControlSpec decimalModeBoxSpec{
    "Check1", 25, "", "Сменя десетичния показател", 480, 3360, 1575, 240, Face{9.75}};
inline constexpr ControlSpec tapeSpec{
    "List1", 30,   "История на пресмятането", "История на пресмятането", 4200, 240,
    2655,    2940, Face{9.75, true}};
inline constexpr ControlSpec saveHistorySpec{
    "SaveHist", 32, "Запис на историята", "Записва историята", 6120, 3240, 735, 375};

inline constexpr std::array controls{displaySpec, decimalModeBoxSpec, tapeSpec, saveHistorySpec};

// Every control that takes the focus, by design name, in the order Tab walks
// them.
constexpr std::array<std::string_view, keypad.size() + controls.size()> tabOrder() {
    std::array<std::pair<int, std::string_view>, keypad.size() + controls.size()> stops{};
    std::size_t i = 0;
    for (const KeySpec& key : keypad)
        stops[i++] = {key.tab, key.objectName};
    for (const ControlSpec& control : controls)
        stops[i++] = {control.tab, control.objectName};
    std::sort(stops.begin(), stops.end());
    std::array<std::string_view, keypad.size() + controls.size()> names{};
    for (i = 0; i < stops.size(); ++i)
        names[i] = stops[i].second;
    return names;
}

// Each place in the tab order is taken once, from the first on.
static_assert([] {
    std::array<int, keypad.size() + controls.size()> tabs{};
    std::size_t i = 0;
    for (const KeySpec& key : keypad)
        tabs[i++] = key.tab;
    for (const ControlSpec& control : controls)
        tabs[i++] = control.tab;
    std::sort(tabs.begin(), tabs.end());
    for (i = 0; i < tabs.size(); ++i) {
        if (tabs[i] != static_cast<int>(i))
            return false;
    }
    return true;
}());
