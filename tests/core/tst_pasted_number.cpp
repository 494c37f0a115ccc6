// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/pasted_number.h"
#include "support/number_locales.h"

#include <QtTest>

Q_DECLARE_METATYPE(NumberLocale)
Q_DECLARE_METATYPE(PasteRefusal)

namespace {

// Decimal point, and "’" between thousands, as Swiss texts write numbers.
const NumberLocale swiss{".", "\u2019"};

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

// What a text copied from elsewhere puts on the display, under both
// conventions: the program's own form of the one number it holds, or a
// refusal that names why.
class TestPastedNumber : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsPastedText_data();
    void readsPastedText();
};

void TestPastedNumber::readsPastedText_data() {
    QTest::addColumn<NumberLocale>("locale");
    QTest::addColumn<QByteArray>("pasted");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<PasteRefusal>("refusal");

    const auto reads = [](const char* name, const NumberLocale& locale, const char* pasted,
                          const char* display) {
        QTest::newRow(name) << locale << QByteArray(pasted) << QByteArray(display)
                            << PasteRefusal::None;
    };
    const auto refuses = [](const char* name, const NumberLocale& locale, const char* pasted,
                            PasteRefusal refusal) {
        QTest::newRow(name) << locale << QByteArray(pasted) << QByteArray() << refusal;
    };

    // Under a comma locale.
    reads("comma_decimal", bulgarian, "12,5", "12,5");
    reads("blanks_around_and_line_end", bulgarian, " \t12,5 \n", "12,5");
    reads("no_break_spaces_around", bulgarian, "\u00A012,5\u202F", "12,5");
    reads("windows_line_end", bulgarian, "12,5\r\n", "12,5");
    reads("space_groups", bulgarian, "1 234,5", "1234,5");
    reads("no_break_space_groups", bulgarian, "1\u00A0234\u00A0567,25", "1234567,25");
    reads("narrow_no_break_space_groups", bulgarian, "-12\u202F345", "-12345");
    reads("leading_minus", bulgarian, "-42", "-42");
    reads("typographic_minus", bulgarian, "\u22123,5", "-3,5");
    reads("leading_plus", bulgarian, "+5", "5");
    reads("exponent", bulgarian, "2,5E-3", "0,0025");
    reads("small_exponent_letter", bulgarian, "1e20", "1E+20");
    reads("written_back_without_leading_zeros", bulgarian, "007", "7");
    reads("written_back_without_trailing_zeros", bulgarian, "0,100", "0,1");
    reads("negative_zero_written_zero", bulgarian, "-0", "0");
    reads("rounded_to_fifteen_digits", bulgarian, "12345678901234567890", "1,23456789012346E+19");
    reads("too_small_reads_as_zero", bulgarian, "1E-400", "0");
    reads("separator_last", bulgarian, "5,", "5");
    reads("separator_first", bulgarian, ",5", "0,5");
    reads("point_that_cannot_group_is_decimal", bulgarian, "12.5", "12,5");
    reads("point_after_zero_is_decimal", bulgarian, "0.125", "0,125");
    reads("point_before_four_digits_is_decimal", bulgarian, "1.2345", "1,2345");
    reads("point_before_exponent_is_decimal", bulgarian, "1.234E5", "123400");
    // Ambiguous: a point before three digits groups thousands, as it does in
    // many texts written with a decimal comma.
    reads("single_point_before_three_digits_groups", bulgarian, "1.234", "1234");
    reads("single_point_groups_negative", bulgarian, "-123.456", "-123456");
    // The locale's own separator is always its decimal one.
    reads("own_comma_before_three_digits_is_decimal", bulgarian, "1,234", "1,234");
    reads("points_group", bulgarian, "1.234.567", "1234567");
    reads("commas_group", bulgarian, "1,234,567", "1234567");
    reads("comma_groups_point_decimal", bulgarian, "1,234.5", "1234,5");
    reads("point_groups_comma_decimal", bulgarian, "1.234,5", "1234,5");
    reads("blank_groups_point_decimal", bulgarian, "1 234.567", "1234,567");
    refuses("empty", bulgarian, "", PasteRefusal::Empty);
    refuses("only_blanks_and_line_ends", bulgarian, " \t\n\u00A0\r\n", PasteRefusal::Empty);
    refuses("word", bulgarian, "abc", PasteRefusal::NotANumber);
    refuses("two_numbers", bulgarian, "12 34", PasteRefusal::NotANumber);
    refuses("two_lines", bulgarian, "12\n34", PasteRefusal::NotANumber);
    refuses("expression", bulgarian, "2+3", PasteRefusal::NotANumber);
    refuses("expression_with_blanks", bulgarian, "2 * 3", PasteRefusal::NotANumber);
    refuses("sign_alone", bulgarian, "-", PasteRefusal::NotANumber);
    refuses("separator_alone", bulgarian, ",", PasteRefusal::NotANumber);
    refuses("exponent_without_digits", bulgarian, "1E", PasteRefusal::NotANumber);
    refuses("unit_after_number", bulgarian, "12,5 лв.", PasteRefusal::NotANumber);
    refuses("infinity", bulgarian, "inf", PasteRefusal::NotANumber);
    refuses("groups_not_of_three", bulgarian, "1.23.4", PasteRefusal::NotANumber);
    refuses("first_group_too_long", bulgarian, "1234 567", PasteRefusal::NotANumber);
    refuses("group_after_decimal", bulgarian, "1,5 000", PasteRefusal::NotANumber);
    refuses("three_kinds_of_separator", bulgarian, "1 234.567,8", PasteRefusal::NotANumber);
    refuses("decimal_twice", bulgarian, "1,234.567.8", PasteRefusal::NotANumber);
    refuses("blank_inside_exponent", bulgarian, "1E 5", PasteRefusal::NotANumber);
    refuses("past_a_double", bulgarian, "1E400", PasteRefusal::OutOfRange);
    refuses("negative_past_a_double", bulgarian, "-2,5e309", PasteRefusal::OutOfRange);

    // Under a point locale the roles of "," and "." change places.
    reads("point_decimal", english, "12.5", "12.5");
    reads("comma_that_cannot_group_is_decimal", english, "12,5", "12.5");
    reads("single_comma_before_three_digits_groups", english, "1,234", "1234");
    reads("own_point_before_three_digits_is_decimal", english, "1.234", "1.234");
    reads("comma_groups_point_decimal_point_locale", english, "1,234.5", "1234.5");
    reads("point_groups_comma_decimal_point_locale", english, "1.234,5", "1234.5");
    reads("space_groups_point_locale", english, "1 234.5\n", "1234.5");
    reads("exponent_point_locale", english, "-2.5e-3", "-0.0025");
    refuses("word_point_locale", english, "abc", PasteRefusal::NotANumber);
    refuses("two_numbers_point_locale", english, "1.5 2.5", PasteRefusal::NotANumber);

    // A locale's own grouping character groups too.
    reads("locale_grouping_character", swiss, "1\u2019234.5", "1234.5");
}

void TestPastedNumber::readsPastedText() {
    QFETCH(NumberLocale, locale);
    QFETCH(QByteArray, pasted);
    QFETCH(QByteArray, display);
    QFETCH(PasteRefusal, refusal);

    const PastedNumber number = readPastedNumber(view(pasted), locale);
    QCOMPARE(number.refusal, refusal);
    QCOMPARE(bool(number), refusal == PasteRefusal::None);
    QCOMPARE(QByteArray::fromStdString(number.text), display);
}

QTEST_APPLESS_MAIN(TestPastedNumber)
#include "tst_pasted_number.moc"
