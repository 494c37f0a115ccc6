// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/tape/tape_view.h"

#include "ui/tape/tape_accessible.h"
#include "ui/tape/tape_model.h"
#include "ui/tape/tape_scroll_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace {

// Qt builds list interfaces only for its own views; this one gives the tape's.
QAccessibleInterface* tapeAccessibleFactory(const QString& className, QObject* object) {
    if (className == u"TapeView") {
        if (auto* view = qobject_cast<TapeView*>(object))
            return newTapeAccessible(view);
    }
    return nullptr;
}

}  // namespace

TapeView::TapeView(QWidget* parent) : QAbstractItemView(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(tapeAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
    setVerticalScrollBar(new TapeScrollBar(this));
}

int TapeView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int TapeView::rowHeight() const {
    return fontMetrics().height() + 2;
}

// The scroll bar counts rows, not pixels, so no tape is too long for its int.
int TapeView::topRow() const {
    return verticalScrollBar()->value();
}

int TapeView::visibleRows() const {
    return std::max(1, viewport()->height() / rowHeight());
}

int TapeView::verticalOffset() const {
    return topRow() * rowHeight();
}

QRect TapeView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0)
        return {};
    return QRect(0, (index.row() - topRow()) * rowHeight(), viewport()->width(), rowHeight());
}

QModelIndex TapeView::indexAt(const QPoint& point) const {
    if (!model() || point.y() < 0)
        return {};
    const int row = topRow() + point.y() / rowHeight();
    return row < rowCount() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

// The type-ahead: a typed character selects the next line that begins with it,
// and characters typed in quick succession search as one text. It moves the
// selection exactly as QAbstractItemView::keyboardSearch() does (the same code
// in Qt 6.4.2, 6.8.2 and 6.11.2, with 6.11's default search flags), whose
// search asks the model for every line as a QString: at a million lines that
// was some 70 ms a key. The tape's model finds the line without reading the
// others. tst_tape_type_ahead checks it against a QListView of the Qt it runs
// on.
void TapeView::keyboardSearch(const QString& search) {
    auto* tape = qobject_cast<TapeModel*>(model());
    if (!tape) {
        QAbstractItemView::keyboardSearch(search);
        return;
    }
    const int rows = rowCount();
    if (rows == 0)
        return;
    const bool typedBefore = sinceLastTyped.isValid();
    qint64 elapsed = 0;
    if (typedBefore)
        elapsed = sinceLastTyped.restart();
    else
        sinceLastTyped.start();
    // A new search starts after the current line, and so does one that only
    // repeats a character; a continued one may stay on it.
    bool skipCurrent = false;
    if (search.isEmpty() || !typedBefore || elapsed > QApplication::keyboardInputInterval()) {
        typedSearch = search;
        skipCurrent = currentIndex().isValid();
    } else {
        typedSearch += search;
    }
    if (typedSearch.size() > 1 && typedSearch.count(typedSearch.back()) == typedSearch.size())
        skipCurrent = true;
    int from = currentIndex().isValid() ? currentIndex().row() : 0;
    if (skipCurrent)
        from = from < rows - 1 ? from + 1 : 0;
    if (const QModelIndex found = tape->findRowBeginningWith(typedSearch, from); found.isValid())
        setCurrentIndex(found);
}

void TapeView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    const int row = index.row();
    const int shown = visibleRows();
    int top = topRow();
    switch (hint) {
        case PositionAtTop:
            top = row;
            break;
        case PositionAtBottom:
            top = row - shown + 1;
            break;
        case PositionAtCenter:
            top = row - shown / 2;
            break;
        case EnsureVisible:
            if (row < top)
                top = row;
            else if (row >= top + shown)
                top = row - shown + 1;
            break;
    }
    verticalScrollBar()->setValue(top);
}

QModelIndex TapeView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    int row = current;
    switch (action) {
        case MoveUp:
        case MovePrevious:
            row = current - 1;
            break;
        case MoveDown:
        case MoveNext:
            row = current + 1;
            break;
        case MovePageUp:
            row = current - visibleRows();
            break;
        case MovePageDown:
            row = current + visibleRows();
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = rows - 1;
            break;
        case MoveLeft:
        case MoveRight:
            break;
    }
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

void TapeView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    const QModelIndex first = indexAt(rect.normalized().topLeft());
    QModelIndex last = indexAt(rect.normalized().bottomLeft());
    if (!first.isValid())
        return;
    if (!last.isValid())
        last = model()->index(rowCount() - 1, 0, rootIndex());
    selectionModel()->select(QItemSelection(first, last), flags);
}

QRegion TapeView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const QRect top = visualRect(model()->index(range.top(), 0, rootIndex()));
        const QRect bottom = visualRect(model()->index(range.bottom(), 0, rootIndex()));
        region += QRect(top.topLeft(), bottom.bottomRight()).intersected(viewport()->rect());
    }
    return region;
}

// Paints only the rows in view that the event asks for: a follow tick asks for
// the two rows whose selection changed and the one scrolled into view.
void TapeView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect asked = event->rect();
    const int first = topRow() + std::max(0, asked.top()) / rowHeight();
    const int last = std::min(
        {rowCount(), topRow() + visibleRows() + 1, topRow() + asked.bottom() / rowHeight() + 1});
    const QModelIndex current = currentIndex();
    for (int row = first; row < last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        QStyleOptionViewItem rowOption = option;
        rowOption.rect = visualRect(index);
        if (selectionModel()->isSelected(index))
            rowOption.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            rowOption.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, rowOption, index);
    }
}

void TapeView::updateGeometries() {
    const int shown = visibleRows();
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - shown));
    verticalScrollBar()->setPageStep(shown);
    verticalScrollBar()->setSingleStep(1);
    QAbstractItemView::updateGeometries();
}

// The scroll bar counts rows: the rows still in view are moved, not painted
// again, and only the rows scrolled in are painted.
void TapeView::scrollContentsBy(int, int dy) {
    if (std::abs(dy) > visibleRows())
        viewport()->update();
    else
        viewport()->scroll(0, dy * rowHeight());
}

void TapeView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    const int top = (start - topRow()) * rowHeight();
    if (top < viewport()->height())
        viewport()->update(0, std::max(0, top), viewport()->width(), viewport()->height());
}

void TapeView::changeEvent(QEvent* event) {
    QAbstractItemView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometries();
}

// Tabbing into the tape, a screen reader says the current line, not only
// that a list has the focus. Qt tells assistive technology that the list took
// the focus only after this handler returns (checked on Qt 6.4 and 6.8), and
// a screen reader presents the last focus it hears: the line's focus is sent
// from the event loop, after the list's.
void TapeView::focusInEvent(QFocusEvent* event) {
    QAbstractItemView::focusInEvent(event);
    if (auto* tape = qobject_cast<TapeModel*>(model()))
        tape->prepareSearch();
    QMetaObject::invokeMethod(
        this, [this] { announceTapeFocus(this, currentIndex()); }, Qt::QueuedConnection);
}

void TapeView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    announceTapeSelection(this, selected, deselected);
}

void TapeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    announceTapeFocus(this, current);
}
