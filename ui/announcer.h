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

// The first status panel's text: "Памет: Празна", or "Памет: " and the memory.
QString memoryStateText(const CalculatorState& state);
// The confirmation of a copy of text to the clipboard.
QString copiedText(const QString& text);
// The decimal mode's caption, as the check box shows it.
QString decimalModeCaption(DecimalMode mode);

class Announcer : public QObject {
    Q_OBJECT
public:
    // Announces on behalf of window, whose child holds the notification.
    explicit Announcer(QWidget* window);

    // Speaks text, unless nothing listens or text is empty.
    void say(const QString& text);

    // After a press of key has changed state: the new display after a key
    // that computes, recalls or replaces it; the memory's state after M+ and
    // M-. Keys the user typed or reads on the display say nothing here.
    // displayFocused: the display holds the focus, and Orca 43 speaks a result
    // written there itself, so on Qt before 6.8 it is not said again.
    void sayAfterPress(Key key, const CalculatorState& state, bool displayFocused);
    // After a paste put a number on the display: the number, as after MR.
    void sayPasted(const CalculatorState& state, bool displayFocused);
    // After the decimal mode changed with a click of its check box, which holds
    // the focus then: the box's new caption. Orca 48 presents the box's new
    // name itself; Orca 43 under Qt 6.4 presents only the first change of a
    // name (Qt 6.4 sends the object, not the name, with the change, and Orca
    // compares the two), so before Qt 6.8 the caption is announced.
    void sayDecimalMode(DecimalMode mode);
    // The text of the last announcement, for tests.
    const QString& lastSaid() const { return said; }

private:
    QWidget* window;
    QWidget* notification = nullptr;  // Qt before 6.8 only
    QString said;
};
