// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "history/history_tape.h"
#include "ui/tape/tape_model.h"
#include "ui/tape/tape_view.h"

#include <QApplication>
#include <QListView>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringListModel>
#include <QtTest>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

// The tape's list and a QListView over the same lines, typed into alike: the
// tape's type-ahead must land where Qt's own lands.
class TwoLists {
public:
    explicit TwoLists(const QStringList& lines) : reference(lines) {
        for (const QString& line : lines)
            tape.append(line.toStdString());
        model.sync();
        tapeView.setModel(&model);
        qtView.setModel(&reference);
    }

    void setCurrent(int row) {
        tapeView.setCurrentIndex(model.index(row));
        qtView.setCurrentIndex(reference.index(row));
    }

    void append(const QString& line) {
        tape.append(line.toStdString());
        model.sync();
        const int row = reference.rowCount();
        reference.insertRows(row, 1);
        reference.setData(reference.index(row), line);
    }

    void clear() {
        tape.clear();
        model.sync();
        reference.setStringList({});
    }

    // Types one character into both lists. After a pause it begins a new
    // search; without one it goes on with the last: the interval that tells
    // the two apart is set so that the machine's speed cannot change which.
    void type(QChar character, bool afterPause) {
        if (afterPause) {
            QApplication::setKeyboardInputInterval(0);
            QTest::qSleep(2);
        } else {
            QApplication::setKeyboardInputInterval(INT_MAX);
        }
        typeInto(&tapeView, character);
        typeInto(&qtView, character);
    }

    int tapeRow() const { return tapeView.currentIndex().row(); }
    int qtRow() const { return qtView.currentIndex().row(); }

private:
    // As a keyboard types it; QTest knows key codes for Latin-1 alone, so
    // other characters come as text with no key code, as an input method
    // sends them.
    static void typeInto(QWidget* view, QChar character) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(view, static_cast<char>(character.unicode()));
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(view, &press);
    }

    HistoryTape tape;
    TapeModel model{tape};
    TapeView tapeView;
    QStringListModel reference;
    QListView qtView;
};

}  // namespace

class TestTapeTypeAhead : public QObject {
    Q_OBJECT

    // Types text into both lists, a "|" standing for a pause before the next
    // character; after each character both must have the same current row.
    static QList<int> typeAlike(TwoLists& lists, const QString& typed) {
        QList<int> rows;
        bool pause = false;
        for (const QChar character : typed) {
            if (character == u'|') {
                pause = true;
                continue;
            }
            lists.type(character, pause);
            pause = false;
            if (lists.tapeRow() != lists.qtRow()) {
                qWarning("after %s the tape is on row %d, Qt's list on row %d",
                         qPrintable(typed.left(typed.indexOf(character) + 1)), lists.tapeRow(),
                         lists.qtRow());
                return {};
            }
            rows << lists.tapeRow();
        }
        return rows;
    }

private Q_SLOTS:
    void cleanup() { QApplication::setKeyboardInputInterval(-1); }
    void landsWhereQtLands_data();
    void landsWhereQtLands();
    void agreesWithQtOnRandomTapes();
    void findsLinesAppendedSinceAFailedSearch();
    void searchesAgainAfterTheTapeIsCleared();
};

void TestTapeTypeAhead::landsWhereQtLands_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("rows");

    const QStringList sums = {u"2"_s,  u"+"_s, u"3"_s,   u"="_s,    u"5"_s, u"12"_s, u"*"_s,
                              u"12"_s, u"="_s, u"144"_s, u"SQRT"_s, u"="_s, u"12"_s};
    QTest::newRow("one key goes round to the top") << sums << 12 << u"1"_s << QList{5};
    QTest::newRow("a quick second key narrows the search") << sums << 12 << u"14"_s << QList{5, 9};
    QTest::newRow("a text longer than any line leaves the selection")
        << sums << 12 << u"1444"_s << QList{5, 9, 9, 9};
    QTest::newRow("after a pause a key starts afresh below")
        << sums << 12 << u"1|5"_s << QList{5, 4};
    QTest::newRow("a repeated key searches the repeated text")
        << sums << 12 << u"11"_s << QList{5, 5};
    QTest::newRow("a continued search may stay on its line") << sums << 5 << u"12"_s << QList{7, 7};
    QTest::newRow("letters match whatever their case") << sums << 0 << u"sQ"_s << QList{10, 10};
    QTest::newRow("no line begins with it") << sums << 3 << u"7"_s << QList{3};
    QTest::newRow("from the last line a search goes round") << sums << 11 << u"="_s << QList{3};
    QTest::newRow("nothing current: the search starts at the top")
        << sums << -1 << u"2"_s << QList{0};
    QTest::newRow("empty lines are passed over")
        << QStringList{u""_s, u"1"_s, u""_s} << 0 << u"1|1"_s << QList{1, 1};
    QTest::newRow("Cyrillic letters match whatever their case")
        << QStringList{u"Б"_s, u"б"_s, u"a"_s} << 2 << u"б"_s << QList{0};
    QTest::newRow("the Kelvin sign finds a k")
        << QStringList{u"1"_s, u"k"_s} << 0 << u"\u212A"_s << QList{1};
    QTest::newRow("a k finds the Kelvin sign")
        << QStringList{u"1"_s, u"\u212A"_s, u"k"_s} << 0 << u"K"_s << QList{1};
    QTest::newRow("a line beyond ASCII after its first letters")
        << QStringList{u"Ab"_s, u"abé"_s, u"ABÉ"_s} << 0 << u"abÉ"_s << QList{1, 1, 1};
}

void TestTapeTypeAhead::landsWhereQtLands() {
    QFETCH(QStringList, lines);
    QFETCH(int, current);
    QFETCH(QString, typed);
    QFETCH(QList<int>, rows);

    TwoLists lists(lines);
    if (current >= 0)
        lists.setCurrent(current);
    QCOMPARE(typeAlike(lists, typed), rows);
}

// Tapes and texts drawn from what a tape holds and what a keyboard types, with
// case that ASCII folds and case that it does not; each step compared with Qt.
void TestTapeTypeAhead::agreesWithQtOnRandomTapes() {
    const QStringList lineKinds = {u"1"_s,  u"12"_s, u"121"_s, u"2"_s,   u"+"_s,     u"="_s,
                                   u"-"_s,  u""_s,   u"1,5"_s, u"1.5"_s, u"SQRT"_s,  u"sqrt"_s,
                                   u"Sq"_s, u"Б"_s,  u"б1"_s,  u"k"_s,   u"\u212A"_s};
    const QString keys = u"112+=-,.sSqQrбБkK\u212A|||"_s;
    QRandomGenerator random(20261214);
    for (int round = 0; round < 300; ++round) {
        QStringList lines;
        const int count = random.bounded(0, 30);
        for (int i = 0; i < count; ++i)
            lines << lineKinds.at(random.bounded(lineKinds.size()));
        QString typed;
        for (int i = random.bounded(1, 7); i > 0; --i)
            typed += keys.at(random.bounded(keys.size()));
        const int current = count == 0 ? -1 : random.bounded(-1, count);

        TwoLists lists(lines);
        if (current >= 0)
            lists.setCurrent(current);
        QVERIFY2(!typeAlike(lists, typed).isEmpty() || typed.count(u'|') == typed.size(),
                 qPrintable(u"lines \"%1\", current row %2, typed \"%3\""_s.arg(
                     lines.join(u"\", \""_s), QString::number(current), typed)));
    }
}

// A search that found nothing remembers so; lines appended after it must
// still be found when the same search goes on.
void TestTapeTypeAhead::findsLinesAppendedSinceAFailedSearch() {
    TwoLists lists({u"1"_s, u"+"_s, u"7"_s});
    lists.setCurrent(1);
    QCOMPARE(typeAlike(lists, u"7x"_s), QList({2, 2}));
    lists.append(u"7"_s);
    lists.append(u"7x1"_s);
    QCOMPARE(typeAlike(lists, u"1"_s), QList{4});
    QCOMPARE(typeAlike(lists, u"|7x"_s), QList({2, 4}));
}

void TestTapeTypeAhead::searchesAgainAfterTheTapeIsCleared() {
    TwoLists lists({u"5"_s, u"6"_s});
    lists.setCurrent(1);
    QCOMPARE(typeAlike(lists, u"5"_s), QList{0});
    lists.clear();
    lists.append(u"6"_s);
    lists.append(u"56"_s);
    lists.append(u"7"_s);
    QCOMPARE(typeAlike(lists, u"|5"_s), QList{1});
}

QTEST_MAIN(TestTapeTypeAhead)
#include "tst_tape_type_ahead.moc"
