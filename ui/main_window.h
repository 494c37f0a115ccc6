// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// The calculator's main window, Form1.
//
// How a key press travels: a click on a key, or a character typed anywhere the
// key map listens (the window, the display, the tape, the check box and every
// key but the export key), reaches press(Key); so does Escape, as the "C" key,
// wherever the focus is in the window. A paste (Ctrl+V, Shift+Insert, the
// display's "Постави") hands the clipboard's text to the Calculator, which
// reads the number in it. press() hands the key to the
// Calculator, whose operation changes the state's texts and appends lines to
// the HistoryTape, and then calls render(). render() is the only writer of the
// display, the enabled keys and the status panels, and tells the tape's
// follower (ui/tape/) that the tape changed; the follower shows the new rows and
// walks the tape's selection down to the newest line, one line per 15 ms tick.
// Last, the Announcer (ui/announcer.h) tells a screen reader what the key
// changed away from the focus: a result, a recalled value, the memory's state.
//
// What the window creates, where it stands, what it says and its colours come
// from the design table, ui/form_design.h; the window wires it and renders.
// Every designed colour and face goes through a LookKeeper, which holds them
// while the desktop's theme changes under the running program; the colour
// settings and the commands that change them are ColourCommands'.

#include "core/calculator.h"
#include "ui/colour_dialog.h"
#include "ui/form_design.h"
#include "ui/history_export.h"
#include "ui/look_keeper.h"

#include <QMainWindow>

#include <array>
#include <memory>

class Announcer;
class ColourCommands;
class SettingsFile;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TapeFollower;
class TapeView;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Reads its colours from settingsFile once, as it opens, and writes them
    // there after each colour command (ColourCommands).
    explicit MainWindow(SettingsFile settingsFile, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The calculator the window shows: its state and its tape.
    const Calculator& calculator() const { return engine; }

    // Replaces the save dialog of the history export (tests answer it).
    void setSaveFileNameAsker(SaveFileNameAsker asker) { askSaveFileName = std::move(asker); }
    // Replaces the colour dialog of the colour commands (tests answer it).
    void setColourAsker(ColourAsker asker);

Q_SIGNALS:
    // The window is closing; it never refuses.
    void closing();
    // The user asked for the About window.
    void aboutRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createClientArea();
    void createDisplay();
    void createKeypad();
    void createTape();
    void createDecimalModeBox();
    void createStatusBar();
    void createMenu();
    void createShortcuts();
    void addMenuItem(QMenu* menu, const DesignedMenuItem& designed);
    void setTabOrderAsDesigned();
    void fitHeightToMenuBar();

    void press(Key key);
    void render();
    bool focusedDisplayRewritten(const QString& shown) const;
    void setPointMode(bool ticked);
    void copyDisplay();
    void pasteNumber();
    void showDisplayMenu(const QPoint& where);
    bool routeCopyKey(QObject* watched, QEvent* event);
    void runMenuCommand(const DesignedMenuItem& designed);
    void exportHistory();

    QPushButton* button(Key key) const { return keyButtons[indexOf(key)]; }
    QLabel* panel(StatusPanel which) const { return panels[static_cast<std::size_t>(which)]; }

    Calculator engine;
    LookKeeper* look;  // the designed colours and faces, held against the desktop
    std::unique_ptr<ColourCommands> colours;
    Announcer* announcer;  // what a screen reader hears of the changes

    QLineEdit* display = nullptr;                          // txt1
    std::array<QPushButton*, keypad.size()> keyButtons{};  // by Key
    QPushButton* saveHistoryButton = nullptr;              // SaveHist
    TapeView* tapeView = nullptr;                          // List1
    TapeFollower* tapeFollower = nullptr;                  // Timer1 and the list's row
    QCheckBox* decimalModeBox = nullptr;                   // Check1
    std::array<QLabel*, statusPanels.size()> panels{};     // by StatusPanel
    SaveFileNameAsker askSaveFileName = askSaveFileNameWithDialog;
    bool centred = false;  // placed on the screen's centre once
};
