// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

Q_DECLARE_LOGGING_CATEGORY(startupLog)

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
// Safe to call before the QApplication exists.
void prepareProgramEnvironment();

// The one line the program prints, to stderr, when it finds no display it can
// open, whether none is set or the one set is not there.
QString noDisplayLine();

// The line the program prints, to stderr, when the display goes away under it.
QString displayLostLine();

// Held while Qt opens the display. Should Qt give up (it ends the process with
// a fatal message when no display can be opened), or should the display not
// answer within the time given, the program prints noDisplayLine(), then what
// Qt said meanwhile (the reason: a missing plugin, the plugins there are), and
// exits with status 1. Qt's messages are otherwise held back and passed on when
// the guard goes.
class DisplayOpeningGuard {
public:
    explicit DisplayOpeningGuard(std::chrono::milliseconds answerTime = std::chrono::seconds(10));
    ~DisplayOpeningGuard();
    DisplayOpeningGuard(const DisplayOpeningGuard&) = delete;
    DisplayOpeningGuard& operator=(const DisplayOpeningGuard&) = delete;

private:
    void watch(std::chrono::milliseconds answerTime);

    QtMessageHandler previous;
    std::mutex openingLock;
    std::condition_variable opened;
    bool done = false;
    std::thread watchdog;
};

// Once the display is open: should the X connection break, Qt says so in
// English and ends the program; this puts displayLostLine() before its words.
void reportLostDisplay();
