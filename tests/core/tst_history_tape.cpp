// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/calculator.h"
#include "history/history_tape.h"
#include "support/tape_text.h"

#include <QtTest>

#include <malloc.h>

using namespace Qt::StringLiterals;

namespace {

// Line i holds the text of i, so tests can check a selection's text against its index.
HistoryTape tapeOf(qsizetype lines) {
    HistoryTape tape;
    for (qsizetype i = 0; i < lines; ++i)
        tape.append(std::to_string(i));
    return tape;
}

// Each given line is appended as is, so the tape holds exactly these lines, empty ones included.
HistoryTape tapeOf(const QStringList& lines) {
    HistoryTape tape;
    for (const QString& line : lines)
        tape.append(line.toStdString());
    return tape;
}

// The file the export writes, from the parts the tape gives.
QByteArray exported(HistoryTape& tape) {
    // gatherForExport returns the file in two parts, the lines and an end, and the file is their
    // concatenation. Gathering also changes the selection and the recorded index, as the export
    // tests show.
    const auto [lines, end] = tape.gatherForExport();
    return QByteArray(lines.data(), static_cast<qsizetype>(lines.size())) +
           QByteArray(end.data(), static_cast<qsizetype>(end.size()));
}

}  // namespace

// Each _data slot fills the rows that the slot of the same name reads back with QFETCH.
class TestHistoryTape : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsEmpty();
    void keepsLinesInOrder();
    void lineOutOfRangeIsEmpty();
    void select_data();
    void select();
    void followTick_data();
    void followTick();
    void followWalksOneLinePerTick();
    void followRecordsAgainAfterExport();
    void clearEmptiesAndDeselects();
    void clearGivesBackTheLinesMemory();
    void isSettled();
    void generationCountsClears();
    void exportBytes_data();
    void exportBytes();
    void exportSelectsNewestLine_data();
    void exportSelectsNewestLine();
    void exportCoversEveryLineWhateverTheSelection();
    void exportOfCalculation();
};

// A new tape already records "0" even though nothing is selected; the first tick replaces it with
// "-1".
void TestHistoryTape::startsEmpty() {
    const HistoryTape tape;
    QCOMPARE(tape.count(), std::size_t{0});
    QCOMPARE(tape.selectedIndex(), -1);
    QCOMPARE(text(tape.selectedText()), u""_s);
    QCOMPARE(text(tape.recordedIndex()), u"0"_s);
    QCOMPARE(tape.generation(), std::uint64_t{0});
}

// Empty lines and the dashed Clear line are kept verbatim and in order.
void TestHistoryTape::keepsLinesInOrder() {
    const HistoryTape tape =
        tapeOf({u"12"_s, u""_s, u"+"_s, u"- - - - - - - - - "_s, u"1,5E-07"_s});
    QCOMPARE(tape.count(), std::size_t{5});
    QCOMPARE(text(tape.line(0)), u"12"_s);
    QCOMPARE(text(tape.line(1)), u""_s);
    QCOMPARE(text(tape.line(2)), u"+"_s);
    QCOMPARE(text(tape.line(3)), u"- - - - - - - - - "_s);
    QCOMPARE(text(tape.line(4)), u"1,5E-07"_s);
}

// A view that asks for a row it has not yet heard was removed gets an empty
// line, never a read past the end.
void TestHistoryTape::lineOutOfRangeIsEmpty() {
    // After clear, rows 0 and 2 both give an empty line, whatever the tape held before.
    HistoryTape tape = tapeOf(3);
    tape.clear();
    QCOMPARE(text(tape.line(0)), u""_s);
    QCOMPARE(text(tape.line(2)), u""_s);
}

void TestHistoryTape::select_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QString>("selectedText");

    // -1 is accepted on any tape and means no selection; any other index outside 0 to count - 1 is
    // refused.
    QTest::newRow("minus_one_on_empty_tape") << 0 << -1 << -1 << true << -1 << "";
    QTest::newRow("zero_on_empty_tape_fails") << 0 << -1 << 0 << false << -1 << "";
    QTest::newRow("first_line") << 3 << -1 << 0 << true << 0 << "0";
    QTest::newRow("last_line") << 3 << 0 << 2 << true << 2 << "2";
    // A refused index leaves the earlier selection and its text in place.
    QTest::newRow("past_last_line_fails") << 3 << 1 << 3 << false << 1 << "1";
    QTest::newRow("far_past_last_line_fails") << 3 << 1 << 1'000'000 << false << 1 << "1";
    QTest::newRow("minus_two_fails") << 3 << 1 << -2 << false << 1 << "1";
    QTest::newRow("minus_one_clears_selection") << 3 << 1 << -1 << true << -1 << "";
    // With 40000 lines, index 39999 is accepted, so indexes are not limited to 16 bits.
    QTest::newRow("beyond_16_bits") << 40'000 << -1 << 39'999 << true << 39'999 << "39999";
}

void TestHistoryTape::select() {
    QFETCH(int, lines);
    QFETCH(int, selectedBefore);
    QFETCH(int, index);
    QFETCH(bool, accepted);
    QFETCH(int, selectedAfter);
    QFETCH(QString, selectedText);

    HistoryTape tape = tapeOf(lines);
    // The starting selection must itself be accepted, so every row's selectedBefore is a valid
    // index.
    QVERIFY(tape.select(selectedBefore));

    QCOMPARE(tape.select(index), accepted);
    QCOMPARE(tape.selectedIndex(), selectedAfter);
    QCOMPARE(text(tape.selectedText()), selectedText);
}

void TestHistoryTape::followTick_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QString>("recorded");

    // Each tick moves the selection one line toward the newest and records the selected index as
    // text; an empty tape records "-1".
    QTest::newRow("empty_tape_records_minus_one") << 0 << -1 << 1 << -1 << "-1";
    QTest::newRow("first_tick_selects_first_line") << 5 << -1 << 1 << 0 << "0";
    QTest::newRow("settles_on_newest_line") << 5 << -1 << 5 << 4 << "4";
    QTest::newRow("stays_on_newest_line") << 5 << 4 << 3 << 4 << "4";
    // A line selected by hand is left after one tick, which moves the selection from 0 to 1.
    QTest::newRow("clicked_line_is_left_within_one_tick") << 5 << 0 << 1 << 1 << "1";
    // 32767 to 32768 crosses the signed 16-bit limit.
    QTest::newRow("walks_past_16_bits") << 32'770 << 32'767 << 1 << 32'768 << "32768";
    // From 39990, nine ticks reach 39999, and the other eleven leave it there.
    QTest::newRow("reaches_the_end_of_a_long_tape") << 40'000 << 39'990 << 20 << 39'999 << "39999";
}

void TestHistoryTape::followTick() {
    QFETCH(int, lines);
    QFETCH(int, selectedBefore);
    QFETCH(int, ticks);
    QFETCH(int, selectedAfter);
    QFETCH(QString, recorded);

    HistoryTape tape = tapeOf(lines);
    QVERIFY(tape.select(selectedBefore));
    for (int i = 0; i < ticks; ++i)
        tape.followTick();

    QCOMPARE(tape.selectedIndex(), selectedAfter);
    QCOMPARE(text(tape.recordedIndex()), recorded);
}

// After 2, +, 3, = the selection needs one tick per line to reach the result.
void TestHistoryTape::followWalksOneLinePerTick() {
    // 2, +, 3, = writes five lines, so starting from no selection, tick k selects line k - 1.
    Calculator calculator;
    for (Key key : {Key::Digit2, Key::Add, Key::Digit3, Key::Equals})
        calculator.press(key);
    HistoryTape& tape = calculator.tape();

    for (std::ptrdiff_t expected = 0; expected < 5; ++expected) {
        tape.followTick();
        QCOMPARE(tape.selectedIndex(), expected);
        QCOMPARE(tape.recordedIndex(), std::to_string(expected));
    }
    // After five ticks the selection is on the result line "5", recorded as "4".
    QCOMPARE(text(tape.selectedText()), u"5"_s);
    QCOMPARE(text(tape.recordedIndex()), u"4"_s);
}

// The export empties the recorded index; the next tick writes it again.
void TestHistoryTape::followRecordsAgainAfterExport() {
    HistoryTape tape = tapeOf(2);
    tape.followTick();
    tape.followTick();
    tape.gatherForExport();
    QCOMPARE(text(tape.recordedIndex()), u""_s);

    tape.followTick();
    // The next tick writes "1" again even though the selection did not move.
    QCOMPARE(text(tape.recordedIndex()), u"1"_s);
}

void TestHistoryTape::clearEmptiesAndDeselects() {
    HistoryTape tape = tapeOf(3);
    QVERIFY(tape.select(2));
    tape.followTick();

    // Clearing drops the selection along with the lines.
    tape.clear();
    QCOMPARE(tape.count(), std::size_t{0});
    QCOMPARE(tape.selectedIndex(), -1);
    QCOMPARE(text(tape.selectedText()), u""_s);

    tape.followTick();
    // A tick after clear records "-1" for the now empty tape.
    QCOMPARE(text(tape.recordedIndex()), u"-1"_s);

    tape.append("7");
    QCOMPARE(tape.count(), std::size_t{1});
    QCOMPARE(text(tape.line(0)), u"7"_s);
}

// Bytes the allocator has handed out and not taken back, mapped blocks included.
static std::size_t bytesInUse() {
    // mallinfo2 is glibc's report: uordblks counts bytes in allocated heap chunks, hblkhd bytes in
    // separately mapped blocks.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void TestHistoryTape::clearGivesBackTheLinesMemory() {
    const std::size_t before = bytesInUse();
    // 200000 short lines are enough for the growth to stand well above allocator noise.
    HistoryTape tape = tapeOf(200'000);
    const std::size_t filled = bytesInUse();
    tape.clear();
    const std::size_t cleared = bytesInUse();
    // Under a sanitizer the allocator is not the C library's and counts nothing here.
    if (filled > before)
        QVERIFY2(cleared < before + 4096, qPrintable(QString(u"%1 of %2 bytes kept"_s)
                                                         .arg(qint64(cleared) - qint64(before))
                                                         .arg(filled - before)));
}

// From these steps, settled means the selection is on the newest line (or -1 on an empty tape) and
// the recorded index matches it.
void TestHistoryTape::isSettled() {
    HistoryTape tape;
    // Nothing selected on an empty tape, but "0" is not yet the record of it.
    QVERIFY(!tape.isSettled());
    tape.followTick();
    QVERIFY(tape.isSettled());

    tape.append("2");
    tape.append("+");
    QVERIFY(!tape.isSettled());
    tape.followTick();
    QVERIFY(!tape.isSettled());
    tape.followTick();
    QVERIFY(tape.isSettled());

    // Selected on the newest line but not recorded: a tick is still due.
    tape.gatherForExport();
    QVERIFY(!tape.isSettled());
    tape.followTick();
    QVERIFY(tape.isSettled());

    tape.clear();
    // Clearing leaves a recorded index that does not match the empty tape until a tick records
    // "-1".
    QVERIFY(!tape.isSettled());
    tape.followTick();
    QVERIFY(tape.isSettled());
}

void TestHistoryTape::generationCountsClears() {
    HistoryTape tape;
    tape.append("1");
    QCOMPARE(tape.generation(), std::uint64_t{0});
    // Generation counts clears alone: it rises even when clearing an empty tape, while appends and
    // ticks leave it.
    tape.clear();
    QCOMPARE(tape.generation(), std::uint64_t{1});
    tape.clear();
    QCOMPARE(tape.generation(), std::uint64_t{2});
    tape.append("1");
    tape.followTick();
    QCOMPARE(tape.generation(), std::uint64_t{2});
}

void TestHistoryTape::exportBytes_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("expected");

    // The file starts with CRLF, and each line is then followed by CRLF, so an empty tape gives
    // that lone CRLF.
    QTest::newRow("empty_tape_gives_line_end_alone") << QStringList{} << QByteArray("\r\n");
    QTest::newRow("one_line") << QStringList{u"7"_s} << QByteArray("\r\n7\r\n");
    // Empty lines still get their own CRLF, so they stay in the file.
    QTest::newRow("empty_lines_kept")
        << QStringList{u""_s, u"+"_s, u""_s} << QByteArray("\r\n\r\n+\r\n\r\n");
    QTest::newRow("lines_as_written")
        << QStringList{u"- - - - - - - - - "_s, u"1 / 4"_s, u"1,5E-07"_s}
        << QByteArray("\r\n- - - - - - - - - \r\n1 / 4\r\n1,5E-07\r\n");
}

void TestHistoryTape::exportBytes() {
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, expected);

    HistoryTape tape = tapeOf(lines);
    QCOMPARE(exported(tape), expected);
}

// Gathering leaves the newest line selected, whatever was selected before,
// and the recorded index empty until the next tick.
void TestHistoryTape::exportSelectsNewestLine_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("selectedAfter");

    QTest::newRow("empty_tape_selects_nothing") << 0 << -1 << -1;
    QTest::newRow("nothing_selected") << 5 << -1 << 4;
    QTest::newRow("top_line_selected") << 5 << 0 << 4;
    QTest::newRow("newest_line_selected") << 5 << 4 << 4;
}

void TestHistoryTape::exportSelectsNewestLine() {
    QFETCH(int, lines);
    QFETCH(int, selectedBefore);
    QFETCH(int, selectedAfter);

    // Gathering moves the selection to the newest line and empties the recorded index. One tick
    // then records that index, "-1" on an empty tape.
    HistoryTape tape = tapeOf(lines);
    QVERIFY(tape.select(selectedBefore));
    tape.gatherForExport();
    QCOMPARE(tape.selectedIndex(), selectedAfter);
    QCOMPARE(text(tape.recordedIndex()), u""_s);
    tape.followTick();
    QCOMPARE(tape.recordedIndex(), std::to_string(selectedAfter));
}

// The export writes every line, not only those up to the recorded index.
void TestHistoryTape::exportCoversEveryLineWhateverTheSelection() {
    HistoryTape tape = tapeOf(40'000);
    QVERIFY(tape.select(0));
    // select(0) leaves "0" as the recorded index.
    QCOMPARE(text(tape.recordedIndex()), u"0"_s);

    const QByteArray file = exported(tape);
    QVERIFY(file.startsWith("\r\n0\r\n1\r\n"));
    QVERIFY(file.endsWith("\r\n39998\r\n39999\r\n"));
    // 40001 CRLFs: one at the start and one after each of the 40000 lines.
    QCOMPARE(file.count("\r\n"), 40'001);
}

void TestHistoryTape::exportOfCalculation() {
    Calculator calculator;
    for (Key key : {Key::Digit2, Key::Add, Key::Digit3, Key::Equals})
        calculator.press(key);

    // The five lines a calculation writes appear in the file in the order the keys wrote them.
    QCOMPARE(exported(calculator.tape()), QByteArray("\r\n2\r\n+\r\n3\r\n=\r\n5\r\n"));
}

// QTEST_APPLESS_MAIN runs the tests without creating a QApplication.
QTEST_APPLESS_MAIN(TestHistoryTape)
#include "tst_history_tape.moc"
