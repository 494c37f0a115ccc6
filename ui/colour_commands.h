// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "settings/colour_settings.h"
#include "storage/settings_file.h"
#include "ui/colour_dialog.h"

#include <QColor>
#include <QPalette>

#include <vector>

class LookKeeper;
class QWidget;

// The four colour settings of the main window and the menu's colour commands
// that change them: what each setting paints is said here, once. The settings
// are read from the file as the window opens and written back after each
// command; every colour goes through the window's LookKeeper.
class ColourCommands {
public:
    // Finds what the settings paint inside client, the window's client area,
    // by the controls' design names, and reads the settings from file.
    ColourCommands(SettingsFile file, LookKeeper& look, QWidget* client);

    // Paints each element from its setting; a setting that is missing or holds
    // no colour leaves the designed colour.
    void paintFromSettings();

    // One colour command: asks for the colour over dialogParent, paints it and
    // writes the settings. A cancelled dialog is no failure: the command goes
    // on with the dialog's current colour, which the four commands share.
    void run(SettingsField field, QWidget* dialogParent);

    // The last write of the settings failed: the colours hold for this run only.
    bool unsaved() const { return writeFailed; }

    // Replaces the colour dialog (tests answer it).
    void setAsker(ColourAsker asker) { askColour = std::move(asker); }

private:
    // An element and the colour of it that a setting paints. Some take the
    // colour only from the menu's command, never from the file.
    struct Painted {
        SettingsField field;
        QWidget* widget;
        QPalette::ColorRole role;
        bool byCommandOnly = false;
    };
    enum class Occasion { Opening, Command };
    void paint(SettingsField field, const QColor& colour, Occasion occasion);

    SettingsFile file;
    ColourSettings settings;  // set1 .. set4
    LookKeeper& look;
    std::vector<Painted> painted;
    bool writeFailed = false;
    QColor dialogColour = Qt::white;
    ColourAsker askColour = askColourWithDialog;
};
