// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/program_environment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> messages;
    return messages;
}

const char* orNull(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

void holdOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(noDisplayLine() + u'\n'), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages().push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

void prepareProgramEnvironment() {
    std::signal(SIGXFSZ, SIG_IGN);

    // No organisation: the per-user folder stays ~/.config/numira/, where the
    // colours chosen by earlier versions already are.
    QCoreApplication::setApplicationName(QStringLiteral("numira"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NUMIRA_VERSION));
    QCoreApplication::setOrganizationName(QString());

    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty() && QDir::isRelativePath(value))
            qunsetenv(name);
    }
}

QString noDisplayLine() {
    return QStringLiteral(
        "Нумира: няма достъп до графичен екран; "
        "стартирайте я в работния плот или с xvfb-run numira");
}

DisplayOpeningGuard::DisplayOpeningGuard() : previous(qInstallMessageHandler(holdOrGiveUp)) {}

DisplayOpeningGuard::~DisplayOpeningGuard() {
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> messages;
    messages.swap(heldMessages());
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
}
