// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/session_platform.h"

#include <QtTest>

// The platform chosen for each kind of desktop session.
class TestSessionPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The user's named platform, the session type and the Wayland and X display names feed
    // SessionDisplays, and chosen is what choosePlatform must return for them; an empty chosen
    // means it must return an empty array.
    void choosesForSession_data() {
        QTest::addColumn<QByteArray>("requested");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QByteArray>("chosen");

        // A platform the user named wins over every session.
        QTest::newRow("named_wayland_on_x11") << QByteArray("wayland") << QByteArray("x11")
                                              << QByteArray() << QByteArray(":0") << QByteArray();
        // A named platform wins even when nothing backs it: xcb is named though no X display is
        // given.
        QTest::newRow("named_xcb_on_wayland_alone")
            << QByteArray("xcb") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray()
            << QByteArray();
        QTest::newRow("named_offscreen_on_wayland_with_xwayland")
            << QByteArray("offscreen") << QByteArray("wayland") << QByteArray("wayland-0")
            << QByteArray(":0") << QByteArray();
        // Wayland with an X server beside it: X, with Wayland to fall back on.
        QTest::newRow("wayland_with_xwayland")
            << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
            << QByteArray("xcb;wayland");
        // With no session type at all, a Wayland display beside an X one still gives
        // "xcb;wayland", so both display names are read on their own.
        QTest::newRow("wayland_display_only_named_with_x")
            << QByteArray() << QByteArray() << QByteArray("wayland-1") << QByteArray(":1")
            << QByteArray("xcb;wayland");
        // Wayland alone: natively.
        QTest::newRow("wayland_alone")
            << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray()
            << QByteArray("wayland");
        // A Wayland session type alone is enough for "wayland", even with no WAYLAND_DISPLAY set.
        QTest::newRow("wayland_session_default_socket")
            << QByteArray() << QByteArray("wayland") << QByteArray() << QByteArray()
            << QByteArray("wayland");
        // X sessions and the rest are Qt's to decide (X).
        QTest::newRow("x11_session") << QByteArray() << QByteArray("x11") << QByteArray()
                                     << QByteArray(":0") << QByteArray();
        // With no Wayland display, neither a missing session type nor a "tty" one leads to a
        // choice.
        QTest::newRow("display_only")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray();
        QTest::newRow("tty_session_with_display")
            << QByteArray() << QByteArray("tty") << QByteArray() << QByteArray(":5")
            << QByteArray();
    }
    void choosesForSession() {
        QFETCH(QByteArray, requested);
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, x11);
        QFETCH(QByteArray, chosen);
        // Designated initializers must follow the order of SessionDisplays' members.
        const SessionDisplays session{.requestedPlatform = requested,
                                      .sessionType = sessionType,
                                      .waylandDisplay = wayland,
                                      .x11Display = x11};
        QCOMPARE(choosePlatform(session), chosen);
    }

    // The choice lands in the environment Qt reads, and a named platform is left as it was.
    void choiceReachesTheEnvironment() {
        // The order here must match saved, which is filled in the same order, and the restore
        // loop's bound of 4 equals the array's length.
        const char* names[] = {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY"};
        QList<QByteArray> saved;
        for (const char* name : names)
            saved.append(qgetenv(name));
        auto restore = qScopeGuard([&] {
            for (int i = 0; i < 4; ++i) {
                // qgetenv returns a null array for a variable that was not set, so such a variable
                // is unset again rather than set empty.
                if (saved[i].isNull())
                    qunsetenv(names[i]);
                else
                    qputenv(names[i], saved[i]);
            }
        });
        // The wayland_alone row again, now taken from the real environment rather than from a
        // SessionDisplays.
        qunsetenv("QT_QPA_PLATFORM");
        qputenv("XDG_SESSION_TYPE", "wayland");
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        qunsetenv("DISPLAY");
        choosePlatformForSession();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));

        // With a platform already named, a DISPLAY that would otherwise count must not change it.
        qputenv("QT_QPA_PLATFORM", "vnc");
        qputenv("DISPLAY", ":0");
        choosePlatformForSession();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("vnc"));
    }
};

// No application object is made, since choosePlatformForSession only reads and writes environment
// variables.
QTEST_APPLESS_MAIN(TestSessionPlatform)
#include "tst_session_platform.moc"
