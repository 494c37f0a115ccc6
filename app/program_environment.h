// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QString>
#include <QtGlobal>

// What the process needs before Qt starts:
// - SIGXFSZ ignored, so that a write past a file size limit (ulimit -f) comes
//   back short and fails like a full disk instead of killing the program with
//   the user's tape;
// - the application's version set, for the About window;
// - the application name set (and no organisation), so that the per-user
//   settings folder is ~/.config/numira/ whatever name the program was
//   started under;
// - XDG base-directory variables that hold a relative path dropped, as the XDG
//   rules ask, so that no settings land under the current folder.
// Safe to call before the QApplication exists.
void prepareProgramEnvironment();

// The one line the program prints, to stderr, when it finds no display it can
// open, whether none is set or the one set is not there.
QString noDisplayLine();

// Held while Qt opens the display. Should Qt give up (it ends the process
// with an English message and an abort when no display can be opened), the
// program prints noDisplayLine() and exits with status 1 instead. Qt's other
// messages meanwhile are held back and passed on when the guard goes.
class DisplayOpeningGuard {
public:
    DisplayOpeningGuard();
    ~DisplayOpeningGuard();
    DisplayOpeningGuard(const DisplayOpeningGuard&) = delete;
    DisplayOpeningGuard& operator=(const DisplayOpeningGuard&) = delete;

private:
    QtMessageHandler previous;
};
