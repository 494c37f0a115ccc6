// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QAbstractListModel>

#include <cstdint>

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

private:
    const HistoryTape& tape;
    int knownRows = 0;
    std::uint64_t knownGeneration = 0;
};
