// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include "history/line_start_index.h"

#include <QAbstractListModel>
#include <QString>

#include <cstdint>
#include <optional>

class HistoryTape;

// The history tape as the list view sees it: one row per line, read straight
// from the tape, with no item object per line. The tape changes under the
// model; sync() tells the view what changed since the last call.
class TapeModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TapeModel(const HistoryTape& tape, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Announces the rows appended since the last sync, or a reset when the
    // tape was cleared in between.
    void sync();

    // The first row from `from` on, going round to the top, whose line begins
    // with text, case ignored as by Qt's own match(): what the list's
    // type-ahead selects. An invalid index when no line does.
    QModelIndex findRowBeginningWith(const QString& text, int from);
    // Makes ready what findRowBeginningWith() reads, so that the first typed
    // character of a long tape costs no more than the next.
    void prepareSearch();

private:
    const HistoryTape& tape;
    int knownRows = 0;
    std::uint64_t knownGeneration = 0;

    LineStartIndex lineStarts;
    // The last text no line began with, and how many lines there were then: a
    // longer text that begins with it can begin only lines appended since.
    std::optional<QString> notFound;
    std::size_t linesWithoutIt = 0;
    std::uint64_t notFoundGeneration = 0;
};
