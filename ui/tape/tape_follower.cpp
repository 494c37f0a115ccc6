// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/tape/tape_follower.h"

#include "ui/heap_trim.h"
#include "ui/tape/tape_model.h"
#include "ui/tape/tape_view.h"

#include <QScopedValueRollback>

namespace {

constexpr int followInterval = 15;  // ms
constexpr int restInterval = 1000;  // ms

}  // namespace

TapeFollower::TapeFollower(HistoryTape& tape, TapeView* view, QObject* parent)
    : QObject(parent), tape(tape), view(view), model(new TapeModel(tape, this)) {
    view->setModel(model);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { selectedByUser(current.row()); });

    timer.setObjectName(QStringLiteral("Timer1"));
    timer.setInterval(followInterval);
    connect(&timer, &QTimer::timeout, this, &TapeFollower::tick);

    // One shot at the end of each burst, and no wakeup at all at rest.
    restTimer.setObjectName(QStringLiteral("restTimer"));
    restTimer.setSingleShot(true);
    restTimer.setInterval(restInterval);
    connect(&restTimer, &QTimer::timeout, this, &giveFreedHeapBack);
}

void TapeFollower::tapeChanged() {
    model->sync();
    start();
}

// Gathering leaves the newest line selected and the recorded index empty; the
// timer, back on before the caller goes on (to a dialog, say), ticks through
// whatever event loop runs next and records the index again.
HistoryTape::ExportedText TapeFollower::gatherForExport() {
    timer.stop();
    const HistoryTape::ExportedText bytes = tape.gatherForExport();
    showSelection();
    start();
    return bytes;
}

// One step of the follow timer. Once the selection rests on the newest line
// and is recorded, the timer stops until something can move it again.
void TapeFollower::tick() {
    tape.followTick();
    showSelection();
    if (tape.isSettled()) {
        timer.stop();
        restTimer.start();
    }
}

// Starts the follow timer unless it runs already: restarting it on every key
// would hold its tick back for as long as keys come faster than its interval.
void TapeFollower::start() {
    if (!tape.isSettled() && !timer.isActive()) {
        restTimer.stop();
        timer.start();
    }
}

void TapeFollower::showSelection() {
    const auto selected = tape.selectedIndex();
    if (selected < 0) {
        view->selectionModel()->clear();
        return;
    }
    // Scrolled first, so that the two rows whose selection changes are marked
    // for repainting where they stand after the scroll.
    const QModelIndex index = model->index(static_cast<int>(selected));
    view->scrollTo(index);
    // The tape already holds this selection: it is not the user's change.
    const QScopedValueRollback showing(showingSelection, true);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void TapeFollower::selectedByUser(int row) {
    if (showingSelection || row < 0 || row == tape.selectedIndex())
        return;
    tape.select(row);
    start();
}
