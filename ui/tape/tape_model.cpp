// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/tape/tape_model.h"

#include "history/history_tape.h"
#include "ui/qt_text.h"

#include <limits>

namespace {

// A view counts rows in int; a tape longer than that shows its first rows.
int rowsOf(const HistoryTape& tape) {
    constexpr auto most = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return static_cast<int>(std::min(tape.count(), most));
}

}  // namespace

TapeModel::TapeModel(const HistoryTape& tape, QObject* parent)
    : QAbstractListModel(parent),
      tape(tape),
      knownRows(rowsOf(tape)),
      knownGeneration(tape.generation()) {}

int TapeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : knownRows;
}

QVariant TapeModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto line = tape.line(static_cast<std::size_t>(index.row()));
    return toQString(line);
}

void TapeModel::sync() {
    const int rows = rowsOf(tape);
    if (tape.generation() != knownGeneration || rows < knownRows) {
        beginResetModel();
        knownRows = rows;
        knownGeneration = tape.generation();
        endResetModel();
    } else if (rows > knownRows) {
        beginInsertRows({}, knownRows, rows - 1);
        knownRows = rows;
        endInsertRows();
    }
}
