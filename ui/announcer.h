// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// Tells a screen reader what changed on the calculator where the user's focus
// is not: a result, a recalled memory, the memory's new state, the decimal
// mode, a copy. It never moves the focus.
//
// Qt 6.8 and later hand the text to the platform as an announcement, which
// Orca 45 and later speak whatever has the focus. Qt 6.4 has no announcement:
// there the text goes into a notification, an unseen label the announcer
// shows for the moment, which Orca 43 speaks as it appears.

#include "core/calculator.h"
#include "core/key.h"

#include <QObject>
#include <QString>

class QWidget;

class Announcer : public QObject {
    Q_OBJECT
public:
    // Announces on behalf of window, whose child holds the notification.
    explicit Announcer(QWidget* window);

    // Speaks text, unless nothing listens or text is empty.
    void say(const QString& text);

    // After a press of key came to outcome: that there is no result, when a
    // key that computes wrote none; else the new display after a key that
    // computes, recalls or replaces it, and the memory's state after M+ and
    // M-. Keys the user typed or reads on the display say nothing here.
    // focusedDisplayRewritten: the display holds the focus and took a new text
    // in place of its old one, which Orca 43 speaks itself, so on Qt before 6.8
    // it is not said again. A text that stayed as it was (4 / 2 = on a display
    // that shows 2) is said, since then Orca has nothing to read.
    void sayAfterPress(Key key, PressOutcome outcome, const CalculatorState& state,
                       bool focusedDisplayRewritten);
    // After a paste put a number on the display: the number, as after MR.
    void sayPasted(const CalculatorState& state, bool focusedDisplayRewritten);
    // After the decimal mode changed with a click of its check box, which holds
    // the focus then: the box's new caption. Orca 48 presents the box's new
    // name itself; Orca 43 under Qt 6.4 presents only the first change of a
    // name (Qt 6.4 sends the object, not the name, with the change, and Orca
    // compares the two), so before Qt 6.8 the caption is announced.
    void sayDecimalMode(DecimalMode mode);
Q_SIGNALS:
    // A text was handed to the screen reader, or would have been had one been
    // listening.
    void said(const QString& text);

private:
    QWidget* window;
    QWidget* notification = nullptr;  // Qt before 6.8 only
};
