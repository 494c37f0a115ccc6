// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

// The history tape as assistive technology sees it: a list whose items are the
// tape's lines, read from the model when asked. Qt builds list interfaces only
// for its own list, table and tree views, so without this the tape would be an
// anonymous pane. An item's interface is made when something asks for its row,
// never up front, and only the lines a screen reader may still hold on to keep
// theirs: a tape of a million lines costs nothing until a screen reader walks
// it, and a walk over all of it no more than a walk over a few.

class QAbstractItemView;
class QAccessibleInterface;
class QItemSelection;
class QModelIndex;

// The interface of a tape's list view, for the view's accessibility factory.
QAccessibleInterface* newTapeAccessible(QAbstractItemView* view);

// Tells assistive technology that the tape's selection moved, so a screen
// reader can speak the newly selected line.
void announceTapeSelection(QAbstractItemView* view, const QItemSelection& selected,
                           const QItemSelection& deselected);
// Tells it that the current line moved while the tape has the keyboard focus.
void announceTapeFocus(QAbstractItemView* view, const QModelIndex& current);
