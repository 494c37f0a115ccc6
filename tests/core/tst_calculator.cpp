// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/calculator.h"
#include "support/number_locales.h"
#include "support/tape_text.h"

#include <QtTest>

#include <variant>
#include <vector>

using namespace Qt::StringLiterals;

// One step of a key sequence: a key press, or a tick of the decimal mode
// check box.
using Step = std::variant<Key, DecimalMode>;
using KeySequence = std::vector<Step>;

// Registering these types lets the data columns and QFETCH carry key sequences, locales and press
// outcomes as row values.
Q_DECLARE_METATYPE(KeySequence)
Q_DECLARE_METATYPE(NumberLocale)
Q_DECLARE_METATYPE(PressOutcome)

namespace {

// The keys by their captions, so that a row reads as the keys are pressed:
// keys("1, /, 3, ="). "point" and "comma" set the decimal mode.
KeySequence keys(const char* captions) {
    // The table is static, so it is built once for all calls. The decimal-mode words sit in the
    // same table as the keys, so a row can switch mode at any point in its sequence.
    static const QHash<QString, Step> byCaption = {
        {u"0"_s, Key::Digit0},
        {u"1"_s, Key::Digit1},
        {u"2"_s, Key::Digit2},
        {u"3"_s, Key::Digit3},
        {u"4"_s, Key::Digit4},
        {u"5"_s, Key::Digit5},
        {u"6"_s, Key::Digit6},
        {u"7"_s, Key::Digit7},
        {u"8"_s, Key::Digit8},
        {u"9"_s, Key::Digit9},
        {u"."_s, Key::Separator},
        {u"Back"_s, Key::Back},
        {u"C"_s, Key::Clear},
        {u"Пи"_s, Key::Pi},
        {u"*"_s, Key::Multiply},
        {u"/"_s, Key::Divide},
        {u"+"_s, Key::Add},
        {u"-"_s, Key::Subtract},
        {u"%"_s, Key::Percent},
        {u"^"_s, Key::Power},
        {u"="_s, Key::Equals},
        {u"x^2"_s, Key::Square},
        {u"x^3"_s, Key::Cube},
        {u"1/x"_s, Key::Reciprocal},
        {u"Kорен"_s, Key::SquareRoot},
        {u"- /+"_s, Key::ChangeSign},
        {u"M+"_s, Key::MemoryStore},
        {u"MR"_s, Key::MemoryRecall},
        {u"M-"_s, Key::MemoryErase},
        {u"Изчисти"_s, Key::ClearTape},
        {u"point"_s, DecimalMode::Point},
        {u"comma"_s, DecimalMode::Comma},
    };
    KeySequence sequence;
    // Decoding as UTF-8 lets the non-ASCII captions in the row literals match the table keys.
    const QString text = QString::fromUtf8(captions);
    // An empty string must return here: split would otherwise give one empty caption, which the
    // lookup below rejects.
    if (text.isEmpty())
        return sequence;
    // Splitting on comma plus space works because no caption contains that pair; "- /+" has a
    // space but no comma.
    for (const QString& caption : text.split(QStringLiteral(", "))) {
        const auto step = byCaption.constFind(caption);
        // An unknown caption stops the whole run with qFatal instead of failing one row, so a
        // mistyped caption cannot quietly drop a key from a sequence.
        if (step == byCaption.constEnd())
            qFatal("no key has the caption \"%s\"", qPrintable(caption));
        sequence.push_back(*step);
    }
    return sequence;
}

// The count is cast to std::size_t, so callers pass a non-negative number. This is used for the
// 25-character rows, where that many captions would be unreadable.
KeySequence repeated(Key key, int times) {
    return KeySequence(static_cast<std::size_t>(times), key);
}

// Steps are applied in the order written: keys go to press and decimal-mode steps go to
// setDecimalMode. A mode switch therefore affects only the keys that follow it.
void run(Calculator& calculator, const KeySequence& sequence) {
    for (const Step& step : sequence) {
        if (const Key* key = std::get_if<Key>(&step)) {
            calculator.press(*key);
        } else {
            calculator.setDecimalMode(std::get<DecimalMode>(step));
        }
    }
}

// This is the tape line that Clear writes: nine dash-space pairs, 18 characters, trailing space
// included.
const QString dashes = QStringLiteral("- - - - - - - - - ");

}  // namespace

// Each _data slot fills the rows that the slot of the same name reads back with QFETCH.
class TestCalculator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pressKeys_data();
    void pressKeys();
    void operatorsKeepTheirOperands_data();
    void operatorsKeepTheirOperands();
    void clearKeepsMemoryAndTape();
    void memory_data();
    void memory();
    void displayRule_data();
    void displayRule();
    void outcomeOfTheLastKey_data();
    void outcomeOfTheLastKey();
    void pasteReplacesTheDisplayAsRecallDoes();
    void refusedPasteChangesNothing();
};

void TestCalculator::pressKeys_data() {
    QTest::addColumn<NumberLocale>("locale");
    QTest::addColumn<KeySequence>("sequence");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("tape");

    // Every row built through this lambda runs under the bulgarian locale. QAnyStringView lets a
    // row mix plain literals with QString values such as dashes.
    const auto row = [](const char* name, const KeySequence& sequence, QAnyStringView display,
                        std::initializer_list<QAnyStringView> tape) {
        QStringList lines;
        for (QAnyStringView line : tape)
            lines.append(line.toString());
        QTest::newRow(name) << bulgarian << sequence << display.toString() << lines;
    };

    // Entry.
    row("digit_appends_to_result", keys("2, +, 3, =, 1"), "51", {"2", "+", "3", "=", "5"});
    // 26 sevens go in but the display holds only 25, so the 26th is dropped. Nothing reaches the
    // tape, because no operator or "=" was pressed.
    row("display_keeps_25_characters", repeated(Key::Digit7, 26), QString(25, u'7'), {});
    // The 25-character limit applies to the separator too, not only to digits.
    row("separator_after_25_characters_is_dropped",
        [] {
            KeySequence sequence = repeated(Key::Digit1, 25);
            sequence.push_back(Key::Separator);
            return sequence;
        }(),
        QString(25, u'1'), {});
    // A second separator is not refused, so the display can hold text that cannot be read as a
    // number. The unreadable_ rows below build on this.
    row("separators_are_not_checked", keys("1, ., ., 2"), "1,,2", {});
    // This locale starts in comma mode, so the separator key types "," even on an empty display.
    row("separator_starts_empty_display", keys("."), ",", {});
    row("separator_in_point_mode", keys("point, 1, ., 2"), "1.2", {});
    // Pi puts a fixed two-decimal text on the display, written with the current mode's separator;
    // the next rows show it follows point mode and replaces what was typed.
    row("pi_in_comma_mode", keys("Пи"), "3,14", {});
    row("pi_in_point_mode", keys("point, Пи"), "3.14", {});
    row("pi_replaces_display", keys("1, 2, Пи"), "3,14", {});
    // Back removes only the 5, so "12," keeps its trailing separator.
    row("back_removes_last_character", keys("1, 2, ., 5, Back"), "12,", {});
    row("back_on_empty_display", keys("Back"), "", {});
    row("back_empties_display", keys("7, Back, Back"), "", {});

    // Operators and evaluation.
    row("divide", keys("1, /, 3, ="), "0,333333333333333",
        {"1", "/", "3", "=", "0,333333333333333"});
    // 0.1 + 0.2 is 0.30000000000000004 in binary floating point. Written with at most 15
    // significant digits it becomes 0,3, the same precision that gives the fifteen 3s of 1/3.
    row("add_fractions", keys("0, ., 1, +, 0, ., 2, ="), "0,3", {"0,1", "+", "0,2", "=", "0,3"});
    row("power", keys("2, ^, 1, 0, ="), "1024", {"2", "^", "10", "=", "1024"});
    // 10^15 needs 16 digits, more than the 15 kept, so it is written as 1E+15. Small values such
    // as 1/100000 also take exponent form, with a sign and at least two exponent digits.
    row("power_writes_exponent_form", keys("1, 0, ^, 1, 5, ="), "1E+15",
        {"10", "^", "15", "=", "1E+15"});
    row("divide_writes_exponent_form", keys("1, /, 1, 0, 0, 0, 0, 0, ="), "1E-05",
        {"1", "/", "100000", "=", "1E-05"});
    // % takes the second operand as a percentage of the first: 200 * 15 / 100 = 30.
    row("percent_of_first_operand", keys("2, 0, 0, %, 1, 5, ="), "30",
        {"200", "%", "15", "=", "30"});
    // The first operand stays 10 after "=", so each repeat subtracts the display from it. 10 - 3 =
    // 7, then 10 - 7 = 3, then 10 - 3 = 7, and the tape writes the display again before each "=".
    row("equals_repeats_operation", keys("1, 0, -, 3, =, =, ="), "7",
        {"10", "-", "3", "=", "7", "7", "=", "3", "3", "=", "7"});
    row("multiply", keys("1, ., 5, *, 4, ="), "6", {"1,5", "*", "4", "=", "6"});
    row("subtract_to_negative", keys("3, -, 5, ="), "-2", {"3", "-", "5", "=", "-2"});
    // 5 / 0 is not finite, so the display keeps the second operand 0, and the tape's result line
    // repeats it.
    row("divide_by_zero_keeps_display", keys("5, /, 0, ="), "0", {"5", "/", "0", "=", "0"});
    // A missing second operand is written as an empty tape line, and the result is empty as well.
    row("equals_on_empty_display", keys("5, +, ="), "", {"5", "+", "", "=", ""});
    // The second + takes the display that the first + emptied as its first operand. The 5 is lost,
    // and the result is just the 3.
    row("second_operator_empties_first_operand", keys("5, +, +, 3, ="), "3",
        {"5", "+", "", "+", "3", "=", "3"});
    row("operator_on_empty_display", keys("+"), "", {"", "+"});
    // * replaces the pending + but, like any operator, takes the now empty display as the first
    // operand, so the 6 is lost.
    row("operator_replaces_pending_operator", keys("6, +, *, 2, ="), "2",
        {"6", "+", "", "*", "2", "=", "2"});
    // C left no pending operator, so "=" writes the display, then "=", then the same text back.
    row("equals_without_operator", keys("C, 5, ="), "5", {dashes, "5", "=", "5"});
    // The first operand "1,,2" cannot be read, so evaluation fails and the display keeps the
    // second operand 1.
    row("unreadable_first_operand_keeps_display", keys("1, ., ., 2, +, 1, ="), "1",
        {"1,,2", "+", "1", "=", "1"});
    // Here the unreadable text is the display itself, so it stays and is also written as the
    // result line.
    row("unreadable_second_operand_keeps_display", keys("1, +, 1, ., ., 2, ="), "1,,2",
        {"1", "+", "1,,2", "=", "1,,2"});
    // "5," still reads as 5, so 5 + 1 = 6; a separator with no digits, as in the next row, does
    // not read.
    row("trailing_separator_reads", keys("5, ., +, 1, ="), "6", {"5,", "+", "1", "=", "6"});
    row("separator_alone_does_not_read", keys("., +, 1, ="), "1", {",", "+", "1", "=", "1"});
    // Under this locale "1.5" does not read, so typing in point mode gives a first operand that
    // fails at "=".
    row("point_mode_text_does_not_read", keys("point, 1, ., 5, +, 1, ="), "1",
        {"1.5", "+", "1", "=", "1"});
    // 10^309 is beyond the largest double, about 1.8E+308, so the result is not finite and the
    // display keeps 309.
    row("overflow_keeps_display", keys("1, 0, ^, 3, 0, 9, ="), "309",
        {"10", "^", "309", "=", "309"});
    // The first "=" writes 1E+308, and * writes it again as the first operand. Multiplying by 100
    // overflows, so the display keeps 100.
    row("multiply_overflow_keeps_display", keys("1, 0, ^, 3, 0, 8, =, *, 1, 0, 0, ="), "100",
        {"10", "^", "308", "=", "1E+308", "1E+308", "*", "100", "=", "100"});
    // 1E-308 squared is 1E-616, below the smallest double, so it rounds to zero. Zero is finite
    // and is written as 0 rather than refused.
    row("underflow_gives_zero", keys("1, 0, ^, 3, 0, 8, - /+, =, x^2"), "0",
        {"10", "^", "-308", "=", "1E-308", "1E-308 ^ 2", "=", "0"});
    // 0^0 gives 1, which is finite and written.
    row("zero_to_power_zero", keys("0, ^, 0, ="), "1", {"0", "^", "0", "=", "1"});
    // 0^-1 is infinite, so the display keeps the exponent -1.
    row("zero_to_negative_power_keeps_display", keys("0, ^, 1, - /+, ="), "-1",
        {"0", "^", "-1", "=", "-1"});
    // A negative base with a fractional exponent has no real result, so the display keeps 0,5.
    row("negative_base_fractional_power_keeps_display", keys("8, - /+, ^, 0, ., 5, ="), "0,5",
        {"-8", "^", "0,5", "=", "0,5"});
    // A whole exponent allows a negative base: (-2)^3 = -8.
    row("negative_base_whole_power", keys("2, - /+, ^, 3, ="), "-8", {"-2", "^", "3", "=", "-8"});
    // ((second - first) + first) + first overflows where second + first would give 0.
    row("add_in_designed_order", keys("1, 0, ^, 3, 0, 8, =, - /+, M+, - /+, +, MR, ="), "-1E+308",
        {"10", "^", "308", "=", "1E+308", "1E+308", "+", "-1E+308", "=", "-1E+308"});

    // One-operand keys.
    row("square_root", keys("9, Kорен"), "3", {"9", "SQRT", "3"});
    // The square root of -4 has no real value, so SQRT writes "-4" back as its result line and the
    // display is unchanged.
    row("square_root_of_negative_keeps_display", keys("4, - /+, Kорен"), "-4",
        {"-4", "SQRT", "-4"});
    // Unlike the ^ functions, SQRT writes no "=" line: operand, "SQRT", result.
    row("square_root_of_empty_display", keys("Kорен"), "", {"", "SQRT", ""});
    // Squaring writes operand and exponent on one line, "7 ^ 2", then "=" and the result.
    row("square", keys("7, x^2"), "49", {"7 ^ 2", "=", "49"});
    row("square_of_negative", keys("3, - /+, x^2"), "9", {"-3 ^ 2", "=", "9"});
    // 1E+200 squared is 1E+400, which overflows, so the display keeps 1E+200.
    row("square_overflow_keeps_display", keys("1, 0, ^, 2, 0, 0, =, x^2"), "1E+200",
        {"10", "^", "200", "=", "1E+200", "1E+200 ^ 2", "=", "1E+200"});
    // An empty display still gives the " ^ 2" line, with the operand text empty.
    row("square_of_empty_display", keys("x^2"), "", {" ^ 2", "=", ""});
    row("cube", keys("2, x^3"), "8", {"2 ^ 3", "=", "8"});
    // The unreadable "," is written into the line as typed and left on the display.
    row("cube_of_unreadable_display", keys("., x^3"), ",", {", ^ 3", "=", ","});
    // The reciprocal line puts the operand after "1 / ": 1 / 4 = 0,25.
    row("reciprocal", keys("4, 1/x"), "0,25", {"1 / 4", "=", "0,25"});
    // 1 / 0 is not finite, so the display keeps 0.
    row("reciprocal_of_zero_keeps_display", keys("0, 1/x"), "0", {"1 / 0", "=", "0"});
    row("reciprocal_of_empty_display", keys("1/x"), "", {"1 / ", "=", ""});
    // A sign change writes nothing to the tape.
    row("change_sign", keys("0, ., 5, - /+"), "-0,5", {});
    row("change_sign_twice", keys("0, ., 5, - /+, - /+"), "0,5", {});
    // Negating zero gives "0", not "-0".
    row("change_sign_of_zero", keys("0, - /+"), "0", {});
    row("change_sign_of_empty_display", keys("- /+"), "", {});
    // The text is rewritten from its value: "007," reads as 7, and negating it drops the leading
    // zeros and the trailing separator. MR, by contrast, gives text back verbatim.
    row("change_sign_rewrites_text", keys("0, 0, 7, ., - /+"), "-7", {});
    // Text that does not read is left alone rather than given a sign.
    row("change_sign_of_unreadable_display", keys("1, ., ., 2, - /+"), "1,,2", {});
    // SQRT turns 9 into 3, and "=" writes that 3 again as the second operand of the pending +,
    // giving 2 + 3 = 5.
    row("function_feeds_pending_operator", keys("2, +, 9, Kорен, ="), "5",
        {"2", "+", "9", "SQRT", "3", "3", "=", "5"});

    // Clear, the memory keys and the tape.
    row("memory_keys_write_nothing", keys("5, M+, MR, M-"), "5", {});
    // C empties the display and appends the dashed line after what the tape already holds.
    row("clear_writes_dashed_line", keys("7, +, C"), "", {"7", "+", dashes});
    // Clearing the tape leaves the display's 5 in place.
    row("clear_tape_keeps_display", keys("2, +, 3, =, Изчисти"), "5", {});

    // The decimal mode starts as the locale writes decimals, so the separator
    // key types the locale's own separator.
    QTest::newRow("bg_starts_in_comma_mode")
        << bulgarian << keys("1, ., 5, +, 2, =") << "3,5"
        << QStringList{u"1,5"_s, u"+"_s, u"2"_s, u"="_s, u"3,5"_s};
    // The english locale writes decimals with a point, so it starts in point mode and the same
    // keys give "3.5".
    QTest::newRow("en_starts_in_point_mode")
        << english << keys("1, ., 5, +, 2, =") << "3.5"
        << QStringList{u"1.5"_s, u"+"_s, u"2"_s, u"="_s, u"3.5"_s};
    // The separators given here are neither "." nor ",", and such a locale falls back to comma
    // mode, so Pi shows "3,14".
    QTest::newRow("other_separator_starts_in_comma_mode")
        << NumberLocale{"\u066B", "\u066C"} << keys("Пи") << "3,14" << QStringList{};
    // Under English conventions the comma typed in comma mode is grouping.
    QTest::newRow("en_comma_mode_text_is_grouped")
        << english << keys("comma, Пи, +, 1, =") << "315"
        << QStringList{u"3,14"_s, u"+"_s, u"1"_s, u"="_s, u"315"_s};
    // Point mode under English conventions keeps the same 15 significant digits as the comma rows.
    QTest::newRow("en_point_mode")
        << english << keys("point, 1, /, 3, =") << "0.333333333333333"
        << QStringList{u"1"_s, u"/"_s, u"3"_s, u"="_s, u"0.333333333333333"_s};
    // The second "=" repeats the division with first operand 1: 1 / 0.25 = 4. This only works
    // because the written "0.25" reads back under the same locale.
    QTest::newRow("en_result_reads_back")
        << english << keys("point, 1, /, 4, =, =") << "4"
        << QStringList{u"1"_s, u"/"_s, u"4"_s, u"="_s, u"0.25"_s, u"0.25"_s, u"="_s, u"4"_s};
}

// Each row starts from a new calculator, so no row sees another row's state. The whole tape is
// compared, not just its last line.
void TestCalculator::pressKeys() {
    QFETCH(NumberLocale, locale);
    QFETCH(KeySequence, sequence);
    QFETCH(QString, display);
    QFETCH(QStringList, tape);

    Calculator calculator(locale);
    run(calculator, sequence);

    QCOMPARE(text(calculator.state().display), display);
    QCOMPARE(tapeLines(calculator.tape()), tape);
}

// These rows check the operator and the first operand that a later "=" will use, independent of
// the display.
void TestCalculator::operatorsKeepTheirOperands_data() {
    QTest::addColumn<KeySequence>("sequence");
    QTest::addColumn<QString>("pendingOperator");
    QTest::addColumn<QString>("firstOperand");

    // An empty caption string gives an empty sequence, so this row checks the starting state.
    QTest::newRow("fresh") << keys("") << ""
                           << "";
    QTest::newRow("operator_takes_display") << keys("1, 2, *") << "*"
                                            << "12";
    QTest::newRow("equals_keeps_both") << keys("1, 2, /, 4, =") << "/"
                                       << "12";
    // None of the one-operand keys, the sign change included, touch the pending % or its first
    // operand 12.
    QTest::newRow("functions_keep_both") << keys("1, 2, %, 4, x^2, x^3, 1/x, Kорен, - /+") << "%"
                                         << "12";
    // A failed division leaves both in place, just as a successful "=" does.
    QTest::newRow("failed_evaluation_keeps_both") << keys("1, 2, /, 0, =") << "/"
                                                  << "12";
    // ^ replaces the pending - without evaluating it, so the first operand becomes 2, not 1 - 2.
    QTest::newRow("next_operator_takes_new_display") << keys("1, -, 2, ^") << "^"
                                                     << "2";
    QTest::newRow("clear_empties_both") << keys("1, 2, *, 3, C") << ""
                                        << "";
}

// These rows use no separator, so the default-built calculator's decimal mode does not affect
// them.
void TestCalculator::operatorsKeepTheirOperands() {
    QFETCH(KeySequence, sequence);
    QFETCH(QString, pendingOperator);
    QFETCH(QString, firstOperand);

    Calculator calculator;
    run(calculator, sequence);

    QCOMPARE(text(calculator.state().pendingOperator), pendingOperator);
    QCOMPARE(text(calculator.state().firstOperand), firstOperand);
}

// C clears the display, the pending operator and the first operand, but keeps the memory and only
// appends to the tape.
void TestCalculator::clearKeepsMemoryAndTape() {
    Calculator calculator;
    run(calculator, keys("7, M+, +, C"));

    QCOMPARE(text(calculator.state().display), u""_s);
    QCOMPARE(text(calculator.state().pendingOperator), u""_s);
    QCOMPARE(text(calculator.state().firstOperand), u""_s);
    QCOMPARE(text(calculator.state().memory), u"7"_s);
    QCOMPARE(tapeLines(calculator.tape()), (QStringList{u"7"_s, u"+"_s, dashes}));
}

void TestCalculator::memory_data() {
    QTest::addColumn<KeySequence>("sequence");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("memory");

    QTest::newRow("starts_empty") << keys("") << ""
                                  << "";
    // The memory keeps the display text verbatim, separator included, not a reformatted number.
    QTest::newRow("store_keeps_display_text") << keys("1, 2, ., 5, M+") << "12,5"
                                              << "12,5";
    // "007" survives store and recall unchanged, unlike the rewrite a sign change makes.
    QTest::newRow("recall_gives_text_back_unchanged") << keys("0, 0, 7, M+, C, MR") << "007"
                                                      << "007";
    // M+ replaces the memory with 3 rather than adding it to 5.
    QTest::newRow("store_replaces_nothing_summed") << keys("5, M+, C, 3, M+") << "3"
                                                   << "3";
    // After + empties the display, M+ stores that empty text, so the memory ends empty.
    QTest::newRow("store_of_empty_display_empties") << keys("5, M+, +, M+") << ""
                                                    << "";
    QTest::newRow("erase_empties") << keys("5, M+, M-") << "5"
                                   << "";
    // Recalling an empty memory empties the display instead of leaving 5 in place.
    QTest::newRow("recall_of_empty_memory_empties_display") << keys("5, MR") << ""
                                                            << "";
    QTest::newRow("recall_replaces_display") << keys("4, M+, 9, 9, MR") << "4"
                                             << "4";
    // The recalled 25 threes fill the display to its limit, so the following 1 is dropped and
    // display and memory stay equal.
    QTest::newRow("recall_then_digit_appends") << [] {
        KeySequence sequence = repeated(Key::Digit3, 25);
        sequence.push_back(Key::MemoryStore);
        sequence.push_back(Key::MemoryRecall);
        sequence.push_back(Key::Digit1);
        return sequence;
    }() << QString(25, u'3') << QString(25, u'3');
    // 8 * 2 = 16 uses the display, while the memory keeps 8 through the operator and "=".
    QTest::newRow("memory_survives_operators") << keys("8, M+, *, 2, =") << "16"
                                               << "8";
}

void TestCalculator::memory() {
    QFETCH(KeySequence, sequence);
    QFETCH(QString, display);
    QFETCH(QString, memory);

    Calculator calculator;
    run(calculator, sequence);

    QCOMPARE(text(calculator.state().display), display);
    QCOMPARE(text(calculator.state().memory), memory);
}

// The separator key and M+ follow the display only when its text really
// changes: on a fresh calculator the separator key stays enabled on the empty
// display until the first change.
void TestCalculator::displayRule_data() {
    QTest::addColumn<KeySequence>("sequence");
    QTest::addColumn<bool>("separatorEnabled");
    QTest::addColumn<bool>("memoryStoreEnabled");

    // The starting state is separator on and M+ off; it lasts until the display text first
    // changes.
    QTest::newRow("fresh") << keys("") << true << false;
    // + on the empty display leaves it empty, so the starting state stays even though an operator
    // was pressed.
    QTest::newRow("operator_on_fresh_empty_display_changes_nothing") << keys("+") << true << false;
    QTest::newRow("clear_on_fresh_empty_display_changes_nothing") << keys("C") << true << false;
    QTest::newRow("back_on_fresh_empty_display_changes_nothing") << keys("Back") << true << false;
    QTest::newRow("digit_enables_both") << keys("7") << true << true;
    // The separator key stays enabled with "," on the display, which fits a second separator not
    // being refused.
    QTest::newRow("separator_alone_enables_both") << keys(".") << true << true;
    // + empties the "7", a real change to empty text, so both keys turn off.
    QTest::newRow("operator_empties_display") << keys("7, +") << false << false;
    QTest::newRow("clear_empties_display") << keys("7, C") << false << false;
    QTest::newRow("back_to_empty") << keys("7, Back") << false << false;
    // Back from "78" leaves "7", so both stay on.
    QTest::newRow("back_leaving_text") << keys("7, 8, Back") << true << true;
    QTest::newRow("result_enables_both") << keys("7, +, 1, =") << true << true;
    // The display was already emptied by +, and "=" on it gives empty text again, so nothing
    // changes.
    QTest::newRow("equals_on_empty_display_keeps_it_empty") << keys("7, +, =") << false << false;
    QTest::newRow("pi_enables_both") << keys("7, +, Пи") << true << true;
    QTest::newRow("recall_of_empty_memory_empties_display") << keys("7, MR") << false << false;
    QTest::newRow("recall_fills_display") << keys("7, M+, +, MR") << true << true;
    // Clearing the tape does not touch the display, so the flags stay as + left them.
    QTest::newRow("clear_tape_leaves_display") << keys("7, +, Изчисти") << false << false;
}

void TestCalculator::displayRule() {
    QFETCH(KeySequence, sequence);
    QFETCH(bool, separatorEnabled);
    QFETCH(bool, memoryStoreEnabled);

    Calculator calculator(bulgarian);
    run(calculator, sequence);
    QCOMPARE(calculator.state().separatorEnabled, separatorEnabled);
    QCOMPARE(calculator.state().memoryStoreEnabled, memoryStoreEnabled);
}

// Whether the last key wrote its result, and if not, why; the window says a
// failure as such and never reads the display it left as it was.
void TestCalculator::outcomeOfTheLastKey_data() {
    QTest::addColumn<KeySequence>("sequence");
    QTest::addColumn<PressOutcome>("outcome");
    QTest::addColumn<QString>("display");

    using enum PressOutcome;
    // Each row's display is read after the last key, so a failed key shows the text it left as it
    // was.
    QTest::newRow("result") << keys("2, +, 3, =") << Done << "5";
    // The result 2 equals the display text before "=", yet the outcome is Done, so it comes from
    // the evaluation, not from a change of text.
    QTest::newRow("result_equal_to_the_display") << keys("4, /, 2, =") << Done << "2";
    QTest::newRow("function_result") << keys("9, Kорен") << Done << "3";
    QTest::newRow("sign") << keys("7, - /+") << Done << "-7";
    QTest::newRow("digit") << keys("7") << Done << "7";
    QTest::newRow("division_by_zero") << keys("1, /, 0, =") << NotFinite << "0";
    // 10^400 overflows the double range, so the outcome is NotFinite and the display keeps 400.
    QTest::newRow("overflow") << keys("1, 0, ^, 4, 0, 0, =") << NotFinite << "400";
    QTest::newRow("square_root_of_negative") << keys("4, - /+, Kорен") << NotFinite << "-4";
    QTest::newRow("reciprocal_of_zero") << keys("0, 1/x") << NotFinite << "0";
    QTest::newRow("equals_with_nothing_pending") << keys("5, =") << NoOperator << "5";
    QTest::newRow("equals_on_empty_display") << keys("5, +, =") << EmptyDisplay << "";
    QTest::newRow("function_on_empty_display") << keys("x^2") << EmptyDisplay << "";
    QTest::newRow("sign_on_empty_display") << keys("- /+") << EmptyDisplay << "";
    QTest::newRow("display_not_a_number") << keys("1, ., ., 2, x^3") << NotANumber << "1,,2";
    // The unreadable first operand gives NotANumber even though the display's 3 reads, and the
    // display keeps 3.
    QTest::newRow("first_operand_not_a_number") << keys("1, ., ., 2, +, 3, =") << NotANumber << "3";
}

void TestCalculator::outcomeOfTheLastKey() {
    QFETCH(KeySequence, sequence);
    QFETCH(PressOutcome, outcome);
    QFETCH(QString, display);

    Calculator calculator(bulgarian);
    // All steps but the last run as usual, and the last is pressed directly so its outcome can be
    // compared. Every row must therefore be non-empty and end in a Key; std::get throws if it ends
    // in a decimal-mode step.
    run(calculator, KeySequence(sequence.begin(), sequence.end() - 1));
    QCOMPARE(calculator.press(std::get<Key>(sequence.back())), outcome);
    // The display is compared as a std::string converted to QString.
    QCOMPARE(QString::fromStdString(calculator.state().display), display);
}

// A paste puts its number on the display the way MR puts the memory there:
// the display rule runs, the tape stays as it was, and the pending operator
// still applies to the number at "=".
void TestCalculator::pasteReplacesTheDisplayAsRecallDoes() {
    Calculator calculator(bulgarian);
    run(calculator, keys("7, +"));
    // + emptied the display, so the separator key is off before the paste.
    QVERIFY(!calculator.state().separatorEnabled);

    // The surrounding whitespace, the newline and the space between 1 and 234 are dropped, leaving
    // "1234,5". The paste also turns both keys back on.
    QVERIFY(calculator.paste(" 1 234,5\n"));
    QCOMPARE(text(calculator.state().display), u"1234,5"_s);
    QVERIFY(calculator.state().separatorEnabled);
    QVERIFY(calculator.state().memoryStoreEnabled);
    QCOMPARE(text(calculator.state().pendingOperator), u"+"_s);
    QCOMPARE(text(calculator.state().firstOperand), u"7"_s);
    // The tape still holds only "7" and "+", because a paste writes nothing to it.
    QCOMPARE(tapeLines(calculator.tape()), (QStringList{u"7"_s, u"+"_s}));

    run(calculator, keys("="));
    // The pending + applies to the pasted number: 7 + 1234,5 = 1241,5.
    QCOMPARE(text(calculator.state().display), u"1241,5"_s);
}

void TestCalculator::refusedPasteChangesNothing() {
    Calculator calculator(bulgarian);
    run(calculator, keys("7, M+, +, 3"));
    // This snapshot is a copy of the state, so it still shows the values from before the paste.
    const CalculatorState before = calculator.state();

    // "2+3" is not one number, so the paste is refused. The result tests false and carries the
    // reason in refusal.
    const PastedNumber pasted = calculator.paste("2+3");
    QVERIFY(!pasted);
    QCOMPARE(pasted.refusal, PasteRefusal::NotANumber);
    QCOMPARE(text(calculator.state().display), text(before.display));
    QCOMPARE(text(calculator.state().pendingOperator), text(before.pendingOperator));
    QCOMPARE(text(calculator.state().firstOperand), text(before.firstOperand));
    QCOMPARE(text(calculator.state().memory), text(before.memory));
    // The refused paste leaves the tape as well as the state untouched.
    QCOMPARE(tapeLines(calculator.tape()), (QStringList{u"7"_s, u"+"_s}));
}

// QTEST_APPLESS_MAIN runs the tests without creating a QApplication; the calculator is driven
// directly, with no widgets.
QTEST_APPLESS_MAIN(TestCalculator)
#include "tst_calculator.moc"
