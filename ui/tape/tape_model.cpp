// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/tape/tape_model.h"

#include "history/history_tape.h"
#include "ui/qt_text.h"

#include <QChar>

#include <limits>
#include <string>

namespace {

// A view counts rows in int; a tape longer than that shows its first rows.
int rowsOf(const HistoryTape& tape) {
    constexpr auto most = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return static_cast<int>(std::min(tape.count(), most));
}

// Folds text as QString's case-insensitive comparison does, a character at a
// time (a surrogate pair as one character), keeping the folded text when every
// character folds into ASCII.
struct FoldedText {
    std::string ascii;
    bool isAscii = true;
};

FoldedText folded(const QString& text) {
    FoldedText result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text.at(i).unicode();
        if (QChar::isHighSurrogate(character) && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        const char32_t fold = QChar::toCaseFolded(character);
        if (fold >= 0x80) {
            result.isAscii = false;
            result.ascii.clear();
            break;
        }
        result.ascii += static_cast<char>(fold);
    }
    return result;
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

void TapeModel::prepareSearch() {
    lineStarts.catchUp(tape, static_cast<std::size_t>(knownRows));
}

QModelIndex TapeModel::findRowBeginningWith(const QString& text, int from) {
    prepareSearch();
    // Typed on and on, the text outgrows every line (a line's UTF-8 bytes are
    // never fewer than its UTF-16 characters).
    if (static_cast<std::size_t>(text.size()) > lineStarts.longestLine())
        return {};
    const FoldedText fold = folded(text);
    const LineStartIndex::Search search{
        .asciiFolded = fold.ascii,
        .ascii = fold.isAscii,
        .beginsUnusualLine =
            [&](std::size_t line) {
                return toQString(tape.line(line)).startsWith(text, Qt::CaseInsensitive);
            },
    };
    std::size_t skipBelow = 0;
    if (notFound && notFoundGeneration == tape.generation() &&
        text.startsWith(*notFound, Qt::CaseInsensitive))
        skipBelow = linesWithoutIt;
    const auto found =
        lineStarts.find(tape, search, static_cast<std::size_t>(std::max(from, 0)), skipBelow);
    if (!found) {
        notFound = text;
        linesWithoutIt = lineStarts.lines();
        notFoundGeneration = tape.generation();
        return {};
    }
    return index(static_cast<int>(*found));
}
