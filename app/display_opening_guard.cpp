// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/display_opening_guard.h"

#include "ui/user_messages.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <vector>

Q_LOGGING_CATEGORY(startupLog, "numira.startup")

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Qt may log from its own threads while the display opens, and the watchdog gives up from
// its thread: the held messages are kept under one lock.
std::mutex& heldLock() {
    static std::mutex lock;
    return lock;
}

std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> messages;
    return messages;
}

const char* orNull(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

void printLine(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stderr);
}

// The Bulgarian line, then every message held so far as Qt would have printed it, and the end.
[[noreturn]] void giveUp() {
    std::lock_guard hold(heldLock());
    printLine(noDisplayLine());
    for (const HeldMessage& message : heldMessages()) {
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        printLine(qFormatLogMessage(message.type, context, message.text));
    }
    std::fflush(stderr);
    std::_Exit(1);
}

void holdOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        std::lock_guard hold(heldLock());
        heldMessages().push_back(
            {type, context.file, context.line, context.function, context.category, text});
    }
    if (type == QtFatalMsg) {
        giveUp();
    }
}

}  // namespace

DisplayOpeningGuard::DisplayOpeningGuard(std::chrono::milliseconds answerTime)
    : previous(qInstallMessageHandler(holdOrGiveUp)),
      watchdog([this, answerTime] { watch(answerTime); }) {}

DisplayOpeningGuard::~DisplayOpeningGuard() {
    {
        std::lock_guard hold(openingLock);
        done = true;
    }
    opened.notify_one();
    watchdog.join();

    qInstallMessageHandler(previous);
    std::vector<HeldMessage> messages;
    {
        std::lock_guard hold(heldLock());
        messages.swap(heldMessages());
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
}

// A display that accepts the connection and never answers would hold Qt in its first read
// for ever.
void DisplayOpeningGuard::watch(std::chrono::milliseconds answerTime) {
    std::unique_lock wait(openingLock);
    if (opened.wait_for(wait, answerTime, [this] { return done; })) {
        return;
    }
    qCCritical(startupLog,
               "the display gave no answer within %lld ms (DISPLAY=%s, WAYLAND_DISPLAY=%s)",
               static_cast<long long>(answerTime.count()), qgetenv("DISPLAY").constData(),
               qgetenv("WAYLAND_DISPLAY").constData());
    giveUp();
}
