// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "history/history_tape.h"

#include <QObject>
#include <QTimer>

class TapeModel;
class TapeView;

// Keeps the history tape and its list in step. The tape holds the one
// selection: the follow timer, Timer1, walks it down to the newest line, one
// line per 15 ms tick, and the list shows it as its current row; a row the
// user picks in the list becomes the tape's selection, and the walk goes on
// from there. The timer stops once the selection rests on the newest line; a
// second after the last walk has ended, the heap freed meanwhile is handed back
// to the system (a screen reader listening makes a fast burst of keys allocate
// and free megabytes that glibc would otherwise keep).
class TapeFollower : public QObject {
    Q_OBJECT
public:
    // Shows tape in view, through a model of its own; parent owns both.
    TapeFollower(HistoryTape& tape, TapeView* view, QObject* parent);

    // The tape changed (lines appended, the tape cleared, the selection
    // moved): the list learns which rows, and the walk goes on.
    void tapeChanged();

    // The export's gathering (HistoryTape::gatherForExport), shown in the
    // list: the newest line selected, and the timer back on to record the
    // index again. The bytes are valid until the tape next changes.
    HistoryTape::ExportedText gatherForExport();

private:
    void tick();
    void start();
    void showSelection();
    void selectedByUser(int row);

    HistoryTape& tape;
    TapeView* view;
    TapeModel* model;
    QTimer timer{this};             // Timer1
    QTimer restTimer{this};         // the walk has ended: the freed heap goes back
    bool showingSelection = false;  // the follower, not the user, moves the list's row
};
