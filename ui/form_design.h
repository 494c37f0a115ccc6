// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// The main window as designed, as data: the keypad, the other controls that
// take the focus, the menu, the status panels and every designed colour. The
// window creates and places what these rows say and wires it to the
// calculator; a change of caption, place, colour or tab stop is made here.
//
// Places and sizes are in twips (15 to a pixel, ui/twips.h); each control's
// place in the tab order is its `tab`. Colours are ColourValues, the layout of
// the settings file (red in the low byte), made with colourFromRgb.

#include "core/key.h"
#include "settings/colour_settings.h"
#include "settings/colour_value.h"
#include "ui/designed_look.h"

#include <Qt>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The face of a caption: the system's sans at a point size, the window's
// default 8 pt where the design names none.
struct Face {
    qreal pointSize = designed::defaultPointSize;
    bool bold = false;
};

inline constexpr Face operatorFace{.pointSize = 13.5};
inline constexpr Face percentFace{.pointSize = 12, .bold = true};
inline constexpr Face separatorFace{.pointSize = 8.25, .bold = true};

// A control as designed, key or not: its design name, its tab stop, its place,
// what it says and how.
struct DesignedControl {
    const char* objectName;
    int tab;
    const char* caption = "";
    // What a screen reader calls the control, in Bulgarian. A row that leaves
    // it unsaid is named by its caption, and the name follows the caption when
    // the window changes it.
    const char* accessibleName = nullptr;
    const char* toolTip = "";
    int left;
    int top;
    int width = 495;  // a key's size, which most controls have
    int height = 375;
    Face face = {};
    std::optional<ColourValue> backColour = std::nullopt;
    std::optional<ColourValue> textColour = std::nullopt;
};

// One key of the keypad and the calculator key it presses.
struct DesignedKey {
    Key key;
    // Painted with the colour the user chose for the keys ("Бутони", set1).
    bool takesKeyColour = false;
    DesignedControl control;
};

// Keys that show a back colour, their own or the one chosen for the keys, are
// painted flat in it (ui/key_style.h); the others are the platform's keys.
constexpr bool isGraphical(const DesignedKey& key) {
    return key.takesKeyColour || key.control.backColour.has_value();
}

inline constexpr ColourValue memoryKeyColour = colourFromRgb(0x80, 0xFF, 0x80);

inline constexpr std::array keypad{
    DesignedKey{
        .key = Key::Digit1,
        .takesKeyColour = true,
        .control = {.objectName = "c1", .tab = 1, .caption = "1", .left = 480, .top = 2400}},
    DesignedKey{
        .key = Key::Digit2,
        .takesKeyColour = true,
        .control = {.objectName = "c2", .tab = 2, .caption = "2", .left = 1080, .top = 2400}},
    DesignedKey{
        .key = Key::Digit3,
        .takesKeyColour = true,
        .control = {.objectName = "c3", .tab = 3, .caption = "3", .left = 1680, .top = 2400}},
    DesignedKey{
        .key = Key::Digit4,
        .takesKeyColour = true,
        .control = {.objectName = "c4", .tab = 4, .caption = "4", .left = 480, .top = 1920}},
    DesignedKey{
        .key = Key::Digit5,
        .takesKeyColour = true,
        .control = {.objectName = "c5", .tab = 5, .caption = "5", .left = 1080, .top = 1920}},
    DesignedKey{
        .key = Key::Digit6,
        .takesKeyColour = true,
        .control = {.objectName = "c6", .tab = 6, .caption = "6", .left = 1680, .top = 1920}},
    DesignedKey{
        .key = Key::Digit7,
        .takesKeyColour = true,
        .control = {.objectName = "c7", .tab = 7, .caption = "7", .left = 480, .top = 1440}},
    DesignedKey{
        .key = Key::Digit8,
        .takesKeyColour = true,
        .control = {.objectName = "c8", .tab = 8, .caption = "8", .left = 1080, .top = 1440}},
    DesignedKey{
        .key = Key::Digit9,
        .takesKeyColour = true,
        .control = {.objectName = "c9", .tab = 9, .caption = "9", .left = 1680, .top = 1440}},
    DesignedKey{
        .key = Key::Digit0,
        .takesKeyColour = true,
        .control = {.objectName = "c0", .tab = 10, .caption = "0", .left = 480, .top = 2880}},
    DesignedKey{.key = Key::Equals,
                .control = {.objectName = "cr",
                            .tab = 11,
                            .caption = "=",
                            .accessibleName = "Равно",
                            .left = 1680,
                            .top = 2880,
                            .backColour = colourFromRgb(0xFF, 0xE0, 0xC0)}},
    DesignedKey{.key = Key::Multiply,
                .control = {.objectName = "Command1",
                            .tab = 12,
                            .caption = "*",
                            .accessibleName = "Умножение",
                            .toolTip = "Умножение",
                            .left = 2280,
                            .top = 1440,
                            .face = operatorFace}},
    DesignedKey{.key = Key::Divide,
                .control = {.objectName = "Command2",
                            .tab = 13,
                            .caption = "/",
                            .accessibleName = "Деление",
                            .toolTip = "Деление",
                            .left = 2880,
                            .top = 1440,
                            .face = operatorFace}},
    DesignedKey{.key = Key::Separator,
                .takesKeyColour = true,
                .control = {.objectName = "Command3",
                            .tab = 14,
                            .caption = ".",
                            .accessibleName = "Десетичен знак",
                            .left = 1080,
                            .top = 2880,
                            .face = separatorFace}},
    DesignedKey{.key = Key::Add,
                .control = {.objectName = "Command4",
                            .tab = 15,
                            .caption = "+",
                            .accessibleName = "Събиране",
                            .toolTip = "Събиране",
                            .left = 2280,
                            .top = 2400,
                            .face = operatorFace}},
    DesignedKey{.key = Key::Subtract,
                .control = {.objectName = "Command5",
                            .tab = 16,
                            .caption = "-",
                            .accessibleName = "Изваждане",
                            .toolTip = "Изваждане",
                            .left = 2280,
                            .top = 1920,
                            .face = operatorFace}},
    DesignedKey{.key = Key::Clear,
                .control = {.objectName = "Command6",
                            .tab = 17,
                            .caption = "C",
                            .accessibleName = "Изчистване",
                            .left = 480,
                            .top = 960,
                            .backColour = colourFromRgb(0xFF, 0xC0, 0x80)}},
    DesignedKey{.key = Key::Power,
                .control = {.objectName = "Command7",
                            .tab = 18,
                            .caption = "^",
                            .accessibleName = "Степенуване",
                            .toolTip = "Степенуване",
                            .left = 2880,
                            .top = 1920,
                            .face = operatorFace}},
    DesignedKey{.key = Key::MemoryRecall,
                .control = {.objectName = "Command8",
                            .tab = 19,
                            .caption = "MR",
                            .accessibleName = "Извеждане на паметта",
                            .toolTip = "Извежда паметта",
                            .left = 2880,
                            .top = 960,
                            .backColour = memoryKeyColour}},
    DesignedKey{.key = Key::MemoryStore,
                .control = {.objectName = "Command9",
                            .tab = 20,
                            .caption = "M+",
                            .accessibleName = "Запис в паметта",
                            .toolTip = "Вкарва изведеното в текстовата кутия в паметта",
                            .left = 1680,
                            .top = 960,
                            .backColour = memoryKeyColour}},
    DesignedKey{.key = Key::MemoryErase,
                .control = {.objectName = "Command10",
                            .tab = 21,
                            .caption = "M-",
                            .accessibleName = "Изтриване на паметта",
                            .toolTip = "Изтрива паметта",
                            .left = 2280,
                            .top = 960,
                            .backColour = memoryKeyColour}},
    DesignedKey{
        .key = Key::Pi,
        .control =
            {.objectName = "Command11", .tab = 22, .caption = "Пи", .left = 2880, .top = 2400}},
    DesignedKey{.key = Key::Percent,
                .control = {.objectName = "Command12",
                            .tab = 23,
                            .caption = "%",
                            .accessibleName = "Процент",
                            .left = 3480,
                            .top = 960,
                            .face = percentFace}},
    // As designed: the caption's "K" is a Latin letter; the name a screen
    // reader says is all Cyrillic.
    DesignedKey{.key = Key::SquareRoot,
                .control = {.objectName = "cmdSQRT",
                            .tab = 24,
                            .caption = "Kорен",
                            .accessibleName = "Корен квадратен",
                            .toolTip = "Корен квадратен",
                            .left = 2880,
                            .top = 2880,
                            .width = 1095}},
    DesignedKey{.key = Key::Square,
                .control = {.objectName = "Command13",
                            .tab = 26,
                            .caption = "x^2",
                            .accessibleName = "Повдигане на 2-ра степен",
                            .toolTip = "Повдигане на 2-ра степен",
                            .left = 3480,
                            .top = 1920}},
    DesignedKey{.key = Key::Cube,
                .control = {.objectName = "Command14",
                            .tab = 27,
                            .caption = "x^3",
                            .accessibleName = "Повдигане на 3-та степен",
                            .toolTip = "Повдигане на 3-та степен",
                            .left = 3480,
                            .top = 2400}},
    DesignedKey{.key = Key::Reciprocal,
                .control = {.objectName = "Command15",
                            .tab = 28,
                            .caption = "1/x",
                            .accessibleName = "Реципрочна стойност",
                            .left = 3480,
                            .top = 1440}},
    DesignedKey{.key = Key::ChangeSign,
                .control = {.objectName = "Command16",
                            .tab = 29,
                            .caption = "- /+",
                            .accessibleName = "Смяна на знака",
                            .left = 2280,
                            .top = 2880}},
    DesignedKey{.key = Key::ClearTape,
                .control = {.objectName = "Command17",
                            .tab = 31,
                            .caption = "Изчисти",
                            .accessibleName = "Изчисти историята",
                            .toolTip = "Изчиства историята",
                            .left = 4200,
                            .top = 3240,
                            .width = 1815}},
    DesignedKey{.key = Key::Back,
                .control = {.objectName = "Command18",
                            .tab = 33,
                            .caption = "Back",
                            .accessibleName = "Изтриване на последния знак",
                            .left = 1080,
                            .top = 960,
                            .backColour = colourFromRgb(0xFF, 0x80, 0x00)}},
};

// The captions that follow the calculator's state: the check box's and the
// status panels'.
struct ChangingCaptions {
    const char* commaModeBox;      // Check1 in comma mode, as it opens
    const char* pointModeBox;      // Check1 in point mode
    const char* commaModePanel;    // status panel 2 in comma mode
    const char* pointModePanel;    // status panel 2 in point mode
    const char* memoryHeldPanel;   // status panel 1, followed by the register's text
    const char* memoryEmptyPanel;  // status panel 1 while the register is empty
};
inline constexpr ChangingCaptions changingCaptions{.commaModeBox = "дес. запетая",
                                                   .pointModeBox = "дес. точка",
                                                   .commaModePanel = "десетична запетая ",
                                                   .pointModePanel = "десетична точка ",
                                                   .memoryHeldPanel = "Памет: ",
                                                   .memoryEmptyPanel = "Памет: Празна"};

// The other controls that take the focus.
inline constexpr DesignedControl designedDisplay{
    .objectName = "txt1",
    .tab = 0,
    .accessibleName = "Екран на калкулатора",
    .left = 0,
    .top = 240,
    .width = 4215,
    .height = 540,
    .face = {.pointSize = 18},
    .backColour = colourFromRgb(0xFF, 0xFF, 0xC0),  // light yellow
    .textColour = colourFromRgb(0xFF, 0x00, 0x00)};
// Its caption follows the decimal mode (changingCaptions); it opens with the
// comma mode's.
inline constexpr DesignedControl designedDecimalModeBox{
    .objectName = "Check1",
    .tab = 25,
    .caption = changingCaptions.commaModeBox,
    .toolTip = "Сменя десетичния показател",
    .left = 480,
    .top = 3360,
    .width = 1575,
    .height = 240,
    .face = {.pointSize = 9.75},
    .textColour = colourFromRgb(0xFF, 0x00, 0x00)};
inline constexpr DesignedControl designedTape{.objectName = "List1",
                                              .tab = 30,
                                              .accessibleName = "История на пресмятането",
                                              .toolTip = "История на пресмятането",
                                              .left = 4200,
                                              .top = 240,
                                              .width = 2655,
                                              .height = 2940,
                                              .face = {.pointSize = 9.75, .bold = true}};
inline constexpr DesignedControl designedSaveHistoryKey{.objectName = "SaveHist",
                                                        .tab = 32,
                                                        .caption = "Запис",
                                                        .accessibleName = "Запис на историята",
                                                        .toolTip = "Записва историята",
                                                        .left = 6120,
                                                        .top = 3240,
                                                        .width = 735};

inline constexpr std::array otherControls{designedDisplay, designedDecimalModeBox, designedTape,
                                          designedSaveHistoryKey};

// The window itself, Form1: the client area below the menu bar, with the
// status bar at its foot.
struct DesignedWindow {
    const char* objectName;
    const char* title;
    int clientWidth;
    int clientHeight;
    int statusBarHeight;
};
inline constexpr DesignedWindow designedWindow{.objectName = "Form1",
                                               .title = "Нумира",
                                               .clientWidth = 6990,
                                               .clientHeight = 4020,
                                               .statusBarHeight = 255};

// The panels of StatusBar1, left to right.
enum class StatusPanel {
    Memory,       // what the memory holds
    DecimalMode,  // the decimal mode
    Message,      // why the colours were not kept, or nothing
};

struct DesignedPanel {
    StatusPanel panel;
    const char* objectName;
    int minimumWidth = 1440;  // never narrower; the panel grows for a longer text
    int stretch = 0;          // its share of what the panels leave of the bar
};

inline constexpr std::array statusPanels{
    DesignedPanel{.panel = StatusPanel::Memory, .objectName = "memoryPanel"},
    DesignedPanel{.panel = StatusPanel::DecimalMode, .objectName = "decimalModePanel"},
    DesignedPanel{.panel = StatusPanel::Message, .objectName = "messagePanel", .stretch = 1},
};

// What choosing a menu item does.
enum class MenuCommand {
    None,         // a separator line, or a menu that only opens
    Colour,       // asks for the colour of the item's settings field
    SaveHistory,  // saves the tape to a file the user names
    Copy,         // puts the display on the clipboard
    About,        // opens the About window
    Exit,         // closes the window, and with it the program
};

struct DesignedMenuItem {
    const char* objectName;
    const char* caption = nullptr;  // none: a separator line
    MenuCommand command = MenuCommand::None;
    SettingsField colourField = SettingsField::KeyBack;  // for MenuCommand::Colour
    // Shown beside the caption, and working wherever the focus is in the window.
    QKeyCombination shortcut = {};
};

inline constexpr DesignedMenuItem designedMenu{.objectName = "mnuMenu", .caption = "Меню"};
inline constexpr DesignedMenuItem designedColourMenu{.objectName = "mnuColors",
                                                     .caption = "Цветове"};

inline constexpr std::array colourMenuItems{
    DesignedMenuItem{.objectName = "mnuButtonS",
                     .caption = "Бутони",
                     .command = MenuCommand::Colour,
                     .colourField = SettingsField::KeyBack},
    // As designed: "Теккстово" with a doubled "к".
    DesignedMenuItem{.objectName = "mnuText",
                     .caption = "Теккстово поле",
                     .command = MenuCommand::Colour,
                     .colourField = SettingsField::FieldBack},
    DesignedMenuItem{.objectName = "mnuTXT",
                     .caption = "Текст",
                     .command = MenuCommand::Colour,
                     .colourField = SettingsField::FieldText},
    DesignedMenuItem{.objectName = "mnuFon",
                     .caption = "Заден фон",
                     .command = MenuCommand::Colour,
                     .colourField = SettingsField::WindowBack},
};

// The menu's items after the colour menu, which comes first.
inline constexpr std::array menuItems{
    DesignedMenuItem{.objectName = "mnuSaveHistory",
                     .caption = "Запиши историята като...",
                     .command = MenuCommand::SaveHistory},
    DesignedMenuItem{.objectName = "mnumnu"},
    DesignedMenuItem{.objectName = "mnuCopy",
                     .caption = "Копирай",
                     .command = MenuCommand::Copy,
                     .shortcut = Qt::CTRL | Qt::Key_C},
    DesignedMenuItem{.objectName = "mnumnu2"},
    // As designed: the program's Latin name in the caption.
    DesignedMenuItem{
        .objectName = "mnuAbout", .caption = "За Numira", .command = MenuCommand::About},
    DesignedMenuItem{.objectName = "mnu0"},
    // As designed: the only English caption of the window.
    DesignedMenuItem{.objectName = "mnuExit",
                     .caption = "&Exit",
                     .command = MenuCommand::Exit,
                     .shortcut = Qt::CTRL | Qt::Key_Q},
};

// A key's own number, the index of its button in the window's keys. Not its
// row in `keypad`, which lists the keys as designed (Digit1 first).
constexpr std::size_t indexOf(Key key) {
    return static_cast<std::size_t>(key);
}

// Every key has one row, and the rows' keys number 0 .. size - 1, so a key
// indexes an array as large as the keypad.
static_assert([] {
    std::array<int, keypad.size()> rows{};
    for (const DesignedKey& designed : keypad) {
        if (indexOf(designed.key) >= rows.size())
            return false;
        ++rows[indexOf(designed.key)];
    }
    return std::ranges::all_of(rows, [](int count) { return count == 1; });
}());

inline constexpr std::size_t focusStopCount = keypad.size() + otherControls.size();

// Every control that takes the focus, by design name, in the order Tab walks
// them.
constexpr std::array<std::string_view, focusStopCount> tabOrder() {
    std::array<std::pair<int, std::string_view>, focusStopCount> stops{};
    std::size_t i = 0;
    for (const DesignedKey& designed : keypad)
        stops[i++] = {designed.control.tab, designed.control.objectName};
    for (const DesignedControl& control : otherControls)
        stops[i++] = {control.tab, control.objectName};
    std::sort(stops.begin(), stops.end());
    std::array<std::string_view, focusStopCount> names{};
    for (i = 0; i < stops.size(); ++i)
        names[i] = stops[i].second;
    return names;
}

// Each place in the tab order is taken once, from the first on.
static_assert([] {
    std::array<int, focusStopCount> tabs{};
    std::size_t i = 0;
    for (const DesignedKey& designed : keypad)
        tabs[i++] = designed.control.tab;
    for (const DesignedControl& control : otherControls)
        tabs[i++] = control.tab;
    std::sort(tabs.begin(), tabs.end());
    for (i = 0; i < tabs.size(); ++i) {
        if (tabs[i] != static_cast<int>(i))
            return false;
    }
    return true;
}());
