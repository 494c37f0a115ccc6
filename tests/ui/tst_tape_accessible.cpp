// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "history/history_tape.h"
#include "support/warnings.h"
#include "ui/tape/tape_model.h"
#include "ui/tape/tape_view.h"

#include <QAccessible>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every interface registered with QAccessible takes the next free id, so the
// distance between two probes counts the interfaces made in between.
QAccessible::Id probeId() {
    QWidget probe;
    return QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&probe));
}

// What Qt's AT-SPI bridge does with each selection or focus event of the tape:
// it asks the list for the event's row and names that item on the bus by its id.
QAccessible::Id idOnTheBus(QAccessibleInterface* list, int row) {
    return QAccessible::uniqueId(list->child(row));
}

// How many of ids still name an item in Qt's accessibility cache.
qsizetype stillNamed(const QSet<QAccessible::Id>& ids) {
    return std::count_if(ids.begin(), ids.end(),
                         [](QAccessible::Id id) { return QAccessible::accessibleInterface(id); });
}

}  // namespace

// The tape as a screen reader reads it through QAccessible: a list whose
// items are its lines, the selected one marked. (What the screen reader hears
// as the selection moves is checked over AT-SPI, in tests/e2e: Qt passes
// events on only while a bridge is active, which offscreen never is.)
class TestTapeAccessible : public QObject {
    Q_OBJECT

    struct Tape {
        HistoryTape lines;
        TapeModel model{lines};
        TapeView view;

        explicit Tape(std::initializer_list<const char*> text) {
            for (const char* line : text)
                lines.append(line);
            model.sync();
            view.setModel(&model);
            view.resize(180, 200);
        }
        QAccessibleInterface* accessible() { return QAccessible::queryAccessibleInterface(&view); }
        void select(int row) {
            view.selectionModel()->setCurrentIndex(model.index(row),
                                                   QItemSelectionModel::ClearAndSelect);
        }
    };

private Q_SLOTS:
    void init() { failOnAnyWarning(); }

    void itemsAreTheLines() {
        Tape tape{"2", "+", "3", "=", "5"};
        QAccessibleInterface* list = tape.accessible();
        QVERIFY(list && list->isValid());
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 5);
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* item = list->child(i);
            QVERIFY(item && item->isValid());
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->parent(), list);
            QCOMPARE(list->indexOfChild(item), i);
            QCOMPARE(list->child(i), item);  // one identity per line
            names << item->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{u"2"_s, u"+"_s, u"3"_s, u"="_s, u"5"_s}));
        QCOMPARE(list->child(5), nullptr);
        QCOMPARE(list->child(-1), nullptr);

        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(table->columnCount(), 1);
        QCOMPARE(table->cellAt(4, 0), list->child(4));
    }

    void itemsSitWhereTheViewPaintsThem() {
        Tape tape{"2", "+", "3"};
        tape.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tape.view));
        QAccessibleInterface* list = tape.accessible();
        const QRect second = list->child(1)->rect();
        QVERIFY(second.isValid());
        QCOMPARE(list->childAt(second.center().x(), second.center().y()), list->child(1));
        QVERIFY(!list->child(1)->state().offscreen);
    }

    void selectedLineIsExposed() {
        Tape tape{"2", "+", "3", "=", "5"};
        tape.select(4);
        QAccessibleInterface* list = tape.accessible();
        QVERIFY(list->child(4)->state().selected);
        QVERIFY(list->child(4)->state().selectable);
        QVERIFY(!list->child(3)->state().selected);
        QCOMPARE(list->tableInterface()->selectedRows(), QList<int>{4});
        QCOMPARE(list->tableInterface()->selectedCells(), QList{list->child(4)});
        QCOMPARE(list->child(4)->tableCellInterface()->rowIndex(), 4);

        // Selecting through the interface is a click on the line.
        QVERIFY(list->tableInterface()->selectRow(1));
        QCOMPARE(tape.view.currentIndex().row(), 1);
        QVERIFY(list->child(1)->state().selected);
    }

    void appendedLinesAreRead() {
        Tape tape{"2", "+"};
        QAccessibleInterface* list = tape.accessible();
        const QAccessible::Id plus = QAccessible::uniqueId(list->child(1));
        tape.lines.append("3");
        tape.model.sync();
        QCOMPARE(list->childCount(), 3);
        QCOMPARE(list->child(2)->text(QAccessible::Name), QString(u"3"_s));
        QCOMPARE(QAccessible::uniqueId(list->child(1)), plus);

        tape.lines.clear();
        tape.model.sync();
        QCOMPARE(list->childCount(), 0);
        QCOMPARE(list->child(1), nullptr);
    }

    // A long tape costs the screen reader nothing until it reads a line.
    void aMillionLinesMakeNoItemUpFront() {
        auto tape = std::make_unique<Tape>(std::initializer_list<const char*>{});
        for (int i = 0; i < 1'000'000; ++i)
            tape->lines.append(std::to_string(i));
        tape->model.sync();
        tape->select(999'999);

        const QAccessible::Id before = probeId();
        QAccessibleInterface* list = tape->accessible();
        QCOMPARE(list->childCount(), 1'000'000);
        QCOMPARE(list->tableInterface()->selectedRows(), QList<int>{999'999});
        QCOMPARE(list->child(999'999)->text(QAccessible::Name), QString(u"999999"_s));
        const QAccessible::Id after = probeId();
        QVERIFY2(after - before < 10, qPrintable(QString::number(after - before)));
    }

    // The follow timer walks the selection down a line at a time, and the bridge
    // asks for the item of each line it leaves and each it reaches. A walk twice
    // as long leaves no more items behind, and the selected line keeps the item
    // the last event named.
    void aFollowWalkLeavesNoItemsBehind() {
        auto tape = std::make_unique<Tape>(std::initializer_list<const char*>{});
        for (int i = 0; i < 20'000; ++i)
            tape->lines.append(std::to_string(i));
        tape->model.sync();
        QAccessibleInterface* list = tape->accessible();
        QSet<QAccessible::Id> named;
        QAccessible::Id last = 0;
        const auto walk = [&](int from, int to) {
            for (int row = from; row < to; ++row) {
                tape->select(row);
                if (row > 0)
                    named << idOnTheBus(list, row - 1);
                named << (last = idOnTheBus(list, row));
            }
        };
        walk(0, 10'000);
        const qsizetype afterHalf = stillNamed(named);
        walk(10'000, 20'000);
        QCOMPARE(named.size(), 20'000);
        QCOMPARE(stillNamed(named), afterHalf);
        QCOMPARE(idOnTheBus(list, 19'999), last);
        QCOMPARE(list->child(19'999)->text(QAccessible::Name), QString(u"19999"_s));
    }

    // A screen reader that reads every line of a long tape (as AT-SPI's list of a
    // list's children does) takes the items of the lines it may hold on to from
    // no one: the current line, the selected one and those in view keep theirs.
    // A line read long ago is read anew, as itself; its old id names nothing.
    void heldLinesKeepTheirItems() {
        auto tape = std::make_unique<Tape>(std::initializer_list<const char*>{});
        for (int i = 0; i < 5'000; ++i)
            tape->lines.append(std::to_string(i));
        tape->model.sync();
        tape->view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tape->view));
        tape->select(3'000);
        tape->view.selectionModel()->setCurrentIndex(tape->model.index(4'000),
                                                     QItemSelectionModel::NoUpdate);
        tape->view.scrollTo(tape->model.index(0), QAbstractItemView::PositionAtTop);
        QAccessibleInterface* list = tape->accessible();
        const QList<int> held{3'000, 4'000, 0, 1, 2};
        QHash<int, QAccessible::Id> heldIds;
        for (const int row : held)
            heldIds.insert(row, idOnTheBus(list, row));
        const QAccessible::Id readLongAgo = idOnTheBus(list, 2'500);

        for (int row = 0; row < list->childCount(); ++row)
            QCOMPARE(list->child(row)->text(QAccessible::Name), QString::number(row));

        for (const int row : held) {
            QVERIFY2(idOnTheBus(list, row) == heldIds.value(row),
                     qPrintable(u"line %1 lost its item"_s.arg(row)));
            QCOMPARE(QAccessible::accessibleInterface(heldIds.value(row))->text(QAccessible::Name),
                     QString::number(row));
        }
        QCOMPARE(QAccessible::accessibleInterface(readLongAgo), nullptr);
        QVERIFY(idOnTheBus(list, 2'500) != readLongAgo);
        QCOMPARE(list->child(2'500)->text(QAccessible::Name), QString(u"2500"_s));
    }
};

QTEST_MAIN(TestTapeAccessible)
#include "tst_tape_accessible.moc"
