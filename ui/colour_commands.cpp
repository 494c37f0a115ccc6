// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/colour_commands.h"

#include "ui/designed_look.h"
#include "ui/form_design.h"
#include "ui/look_keeper.h"
#include "ui/qt_text.h"

#include <QWidget>

namespace {

QWidget* control(QWidget* client, const char* objectName) {
    auto* found = client->findChild<QWidget*>(toQString(objectName));
    Q_ASSERT(found);
    return found;
}

}  // namespace

// What each setting paints:
//   set1 (KeyBack)     the keys' face: the digit keys and the separator key,
//                      the keys whose row says takesKeyColour;
//   set2 (FieldBack)   the back of the display and of the tape;
//   set3 (FieldText)   the text of the display and of the tape;
//   set4 (WindowBack)  the window's client area, and the check box, though
//                      only from the menu's command: at opening the box keeps
//                      its own background.
ColourCommands::ColourCommands(SettingsFile file, LookKeeper& look, QWidget* client)
    : file(std::move(file)), settings(this->file.read()), look(look) {
    for (const DesignedKey& designed : keypad) {
        if (designed.takesKeyColour) {
            painted.push_back({SettingsField::KeyBack, control(client, designed.control.objectName),
                               QPalette::Button});
        }
    }
    for (const DesignedControl* field : {&designedDisplay, &designedTape}) {
        QWidget* widget = control(client, field->objectName);
        painted.push_back({SettingsField::FieldBack, widget, QPalette::Base});
        painted.push_back({SettingsField::FieldText, widget, QPalette::Text});
    }
    painted.push_back({SettingsField::WindowBack, client, QPalette::Window});
    painted.push_back({SettingsField::WindowBack,
                       control(client, designedDecimalModeBox.objectName), QPalette::Window, true});
}

void ColourCommands::paintFromSettings() {
    for (const SettingsField field : settingsFields) {
        if (const auto value = settings.colour(field))
            paint(field, designed::colour(*value), Occasion::Opening);
    }
}

// The keys' command stores before it paints; the others paint first.
void ColourCommands::run(SettingsField field, QWidget* dialogParent) {
    if (const auto chosen = askColour(dialogParent, dialogColour))
        dialogColour = *chosen;
    const QColor colour = dialogColour;
    if (field != SettingsField::KeyBack)
        paint(field, colour, Occasion::Command);
    settings.setColour(field, designed::colourValue(colour));
    writeFailed = !file.write(settings);
    if (field == SettingsField::KeyBack)
        paint(field, colour, Occasion::Command);
}

void ColourCommands::paint(SettingsField field, const QColor& colour, Occasion occasion) {
    for (const Painted& element : painted) {
        if (element.field == field && (!element.byCommandOnly || occasion == Occasion::Command))
            look.setColour(element.widget, element.role, colour);
    }
}
