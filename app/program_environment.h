// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// What the process needs before Qt starts:
// - SIGXFSZ ignored, so that a write past a file size limit (ulimit -f) comes
//   back short and fails like a full disk instead of killing the program with
//   the user's tape;
// - the application's version set, for the About window;
// - the application name set (and no organisation), so that the per-user
//   settings folder is ~/.config/numira/ whatever name the program was
//   started under;
// - XDG base-directory variables that hold a relative path dropped, as the XDG
//   rules ask, and a relative HOME replaced by the user's home folder from the
//   user database, so that no settings land under the current folder.
// - Qt's own settings kept off the disk (keepQtSettingsOffTheDisk).
// Safe to call before the QApplication exists.
void prepareProgramEnvironment();

// Qt's file dialog keeps its history, last folder, view and side bar in
// QtProject.conf in the user's configuration folder, written through a
// QSettings(QSettings::UserScope, "QtProject") when the dialog is destroyed,
// with a QtProject.conf.lock beside it while it writes; nothing turns that off
// (seen on Qt 6.4.2; with this in place no such file appears on 6.8.2 and
// 6.11.2 either). The program writes nothing but its settings, the exported
// tape and the clipboard, and every export opens the dialog afresh, so Qt's
// own settings are sent where no file can be made or read: a folder under
// /dev/null, which is no folder, for anyone, root too. The program has no
// QSettings of its own; Qt's colour dialog keeps its custom colours the same
// way and is kept from writing them alike. Called before any dialog can read a
// setting; a test that opens Qt's dialogs calls it as the program does.
void keepQtSettingsOffTheDisk();
