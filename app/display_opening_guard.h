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

// Held while Qt opens the display. Should Qt give up (it ends the process with
// a fatal message when no display can be opened), or should the display not
// answer within the time given, the program prints noDisplayLine() (ui/user_messages.h), then what
// Qt said meanwhile (the reason: a missing plugin, the plugins there are), and
// exits with status 1. Qt's messages are otherwise held back and passed on when
// the guard goes. The time is watched from a thread of the guard's own.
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
