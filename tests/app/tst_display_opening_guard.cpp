// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/display_opening_guard.h"

#include <QStringList>
#include <QtTest>

using namespace Qt::StringLiterals;

// The guard held while Qt opens the display, on the path where the display
// opens: what Qt says meanwhile is held back, then passed on whole. (Where it
// never opens, the program's own runs in tests/e2e/no_display.sh show it.)
class TestDisplayOpeningGuard : public QObject {
    Q_OBJECT

    static inline QStringList passedOn;
    static void record(QtMsgType, const QMessageLogContext& context, const QString& text) {
        passedOn << QString::fromUtf8(context.category) + u": "_s + text;
    }

private Q_SLOTS:
    void messagesAreHeldThenPassedOnInOrder() {
        passedOn.clear();
        const QtMessageHandler testsOwn = qInstallMessageHandler(record);
        auto restore = qScopeGuard([&] { qInstallMessageHandler(testsOwn); });
        {
            const DisplayOpeningGuard guard;
            qWarning("first");
            qCInfo(startupLog, "second");
            QCOMPARE(passedOn, QStringList());
        }
        QCOMPARE(passedOn, (QStringList{u"default: first"_s, u"numira.startup: second"_s}));
        // Once the guard has gone, messages are passed on as they come.
        qWarning("third");
        QCOMPARE(passedOn.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestDisplayOpeningGuard)
#include "tst_display_opening_guard.moc"
