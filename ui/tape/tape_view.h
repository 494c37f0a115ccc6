// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QString>

// The history tape's list: one line of one height per row, scrolled a row at a
// time. Qt's own list and tree views lay out every row again when one is
// appended (checked on Qt 6.4.2: a QListView with uniform item sizes took
// about a hundred times longer to append a row to a million rows than to a
// thousand); this view knows where any row stands from its number alone, so
// appending to a tape of a million lines costs what it costs on an empty one.
class TapeView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit TapeView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void keyboardSearch(const QString& search) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int rowCount() const;
    int rowHeight() const;
    int topRow() const;
    int visibleRows() const;  // rows that fit whole in the viewport, at least one

    QString typedSearch;           // the characters typed close enough together to search as one
    QElapsedTimer sinceLastTyped;  // invalid until the first
};
