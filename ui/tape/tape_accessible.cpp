// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "ui/tape/tape_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

QAbstractItemModel* modelOf(const QAbstractItemView* view) {
    return view ? view->model() : nullptr;
}

int rowsOf(const QAbstractItemView* view) {
    const QAbstractItemModel* model = modelOf(view);
    return model ? model->rowCount(view->rootIndex()) : 0;
}

QModelIndex indexOf(const QAbstractItemView* view, int row) {
    if (row < 0 || row >= rowsOf(view))
        return {};
    return view->model()->index(row, 0, view->rootIndex());
}

// One line of the tape. It keeps only its row; the text, place and state are
// read from the view each time they are asked for.
class TapeLineAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TapeLineAccessible(QAbstractItemView* view, int row) : view(view), row(row) {}

    bool isValid() const override { return indexOf(view, row).isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view ? view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return {};
        return indexOf(view, row).data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const QModelIndex index = indexOf(view, row);
        if (!index.isValid())
            return {};
        const QRect local = view->visualRect(index);
        return QRect(view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        const QModelIndex index = indexOf(view, row);
        if (!index.isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = view->hasFocus() && view->currentIndex() == index;
        if (!view->visualRect(index).intersects(view->viewport()->rect()))
            state.offscreen = true;
        if (!view->isVisible())
            state.invisible = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override {
        const QModelIndex index = indexOf(view, row);
        return index.isValid() && view->selectionModel() &&
               view->selectionModel()->isSelected(index);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<QAbstractItemView> view;
    int row;
};

// The tape itself: a single-column list. Items are made on request, and only a
// bounded set of them is kept (see KeptLines below), so a long walk of the follow
// timer with a screen reader listening leaves nothing behind.
class TapeAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TapeAccessible(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::List) {}
    ~TapeAccessible() override { forgetLinesFrom(0); }

    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }

    int childCount() const override { return rowsOf(view()); }
    QAccessibleInterface* child(int index) const override { return line(index); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->role() != QAccessible::ListItem || child->parent() != this)
            return -1;
        const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cell ? cell->rowIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint point = view()->viewport()->mapFromGlobal(QPoint(x, y));
        return line(view()->indexAt(point).row());
    }
    QAccessibleInterface* focusChild() const override {
        return view()->hasFocus() ? line(view()->currentIndex().row()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return column == 0 ? line(row) : nullptr;
    }
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows())
            cells << line(row);
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return 1; }
    int rowCount() const override { return rowsOf(view()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (const QItemSelectionModel* selection = view()->selectionModel()) {
            for (const QModelIndex& index : selection->selectedRows())
                rows << index.row();
        }
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        const QModelIndex index = indexOf(view(), row);
        return index.isValid() && view()->selectionModel()->isSelected(index);
    }
    // Selecting a line is what a click on it does; the tape always keeps one
    // line selected, so a line cannot be unselected on its own.
    bool selectRow(int row) override {
        const QModelIndex index = indexOf(view(), row);
        if (!index.isValid())
            return false;
        view()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Lines are appended at the end, which moves no known row. Anything else
    // may give a row another line, so the items from there on are dropped.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        switch (event->modelChangeType()) {
            case QAccessibleTableModelChangeEvent::RowsInserted:
            case QAccessibleTableModelChangeEvent::RowsRemoved:
                forgetLinesFrom(event->firstRow());
                break;
            case QAccessibleTableModelChangeEvent::ModelReset:
                forgetLinesFrom(0);
                break;
            default:
                break;
        }
    }

private:
    // A line's interface, kept while a screen reader may hold on to it.
    //
    // Qt's AT-SPI bridge names an item on the bus by its id in QAccessibleCache
    // (".../accessible/<id>") and looks the id up again for every request a
    // screen reader makes; between events it keeps no pointer to the item, only
    // the last focus's path as text. Each event's item is the list's child for
    // the event's row (QAccessibleEvent::accessibleInterface), used within that
    // event. So an item deleted with deleteAccessibleInterface is simply gone to
    // the screen reader: a request for it finds no object, as for a line of
    // Qt's own views after a reset. QAccessibleCache hands out ids in rising
    // order and skips those in use, so a deleted item's id names nothing else
    // until the ids wrap around after 2^31 items. (Read in qaccessible.cpp,
    // qaccessiblecache.cpp and atspiadaptor.cpp of Qt 6.4.2; seen working with
    // Qt 6.4.2 and at-spi2-core 2.46.)
    //
    // Kept, then: the current line (the one a screen reader has as its focus),
    // the selected one and those in view, and besides them the lines most
    // recently asked for, which lets a screen reader that falls behind a fast
    // follow still read the lines it was told of.
    QAccessibleInterface* line(int row) const {
        if (!indexOf(view(), row).isValid())
            return nullptr;
        const auto known = std::find_if(kept.begin(), kept.end(),
                                        [row](const KeptLine& line) { return line.row == row; });
        if (known != kept.end()) {
            known->lastAsked = ++asked;
            return QAccessible::accessibleInterface(known->id);
        }
        auto* made = new TapeLineAccessible(view(), row);
        kept.push_back({row, QAccessible::registerAccessibleInterface(made), ++asked});
        forgetLeastRecentlyAsked();
        return made;
    }

    // Deletes the least recently asked lines beyond recentLines that nothing
    // holds on to. The line just asked for is the most recent, so a caller's
    // item lives at least until recentLines other lines have been asked for.
    void forgetLeastRecentlyAsked() const {
        if (kept.size() <= recentLines)
            return;
        const QAbstractItemView* list = view();
        const int current = list->currentIndex().row();
        const QModelIndexList selected =
            list->selectionModel() ? list->selectionModel()->selectedRows() : QModelIndexList{};
        // The view's first and last rows; below the last line it shows no row.
        const int firstShown = list->indexAt(QPoint(0, 0)).row();
        int lastShown = list->indexAt(QPoint(0, list->viewport()->height() - 1)).row();
        if (lastShown < 0)
            lastShown = rowsOf(list) - 1;
        const auto heldOnTo = [&](int row) {
            return row == current ||
                   std::any_of(selected.begin(), selected.end(),
                               [row](const QModelIndex& index) { return index.row() == row; }) ||
                   (firstShown >= 0 && row >= firstShown && row <= lastShown);
        };
        while (kept.size() > recentLines) {
            auto oldest = kept.end();
            for (auto it = kept.begin(); it != kept.end(); ++it) {
                if ((oldest == kept.end() || it->lastAsked < oldest->lastAsked) &&
                    !heldOnTo(it->row))
                    oldest = it;
            }
            if (oldest == kept.end())
                return;
            QAccessible::deleteAccessibleInterface(oldest->id);
            *oldest = kept.back();
            kept.pop_back();
        }
    }

    void forgetLinesFrom(int first) {
        const auto from = std::partition(
            kept.begin(), kept.end(), [first](const KeptLine& line) { return line.row < first; });
        for (auto it = from; it != kept.end(); ++it)
            QAccessible::deleteAccessibleInterface(it->id);
        kept.erase(from, kept.end());
    }

    struct KeptLine {
        int row;
        QAccessible::Id id;
        quint64 lastAsked;
    };
    // Some four seconds of the follow timer's walk, a line every 15 ms.
    static constexpr std::size_t recentLines = 256;
    mutable std::vector<KeptLine> kept;
    mutable quint64 asked = 0;
};

void announce(QAbstractItemView* view, QAccessible::Event type, int row) {
    if (!indexOf(view, row).isValid())
        return;
    QAccessibleEvent event(view, type);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

QAccessibleInterface* newTapeAccessible(QAbstractItemView* view) {
    return new TapeAccessible(view);
}

void announceTapeSelection(QAbstractItemView* view, const QItemSelection& selected,
                           const QItemSelection& deselected) {
    if (!QAccessible::isActive())
        return;
    // The tape selects one line at a time.
    if (!deselected.isEmpty())
        announce(view, QAccessible::SelectionRemove, deselected.first().top());
    if (!selected.isEmpty())
        announce(view, QAccessible::SelectionAdd, selected.first().top());
}

void announceTapeFocus(QAbstractItemView* view, const QModelIndex& current) {
    if (QAccessible::isActive() && current.isValid() && view->hasFocus())
        announce(view, QAccessible::Focus, current.row());
}
