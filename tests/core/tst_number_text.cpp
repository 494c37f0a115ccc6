// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/number_text.h"
#include "support/number_locales.h"

#include <QtTest>

#include <charconv>
#include <limits>
#include <optional>

using Reading = std::optional<double>;

Q_DECLARE_METATYPE(NumberLocale)
Q_DECLARE_METATYPE(Reading)

namespace {

constexpr Reading fails = std::nullopt;
constexpr double smallestSubnormal = std::numeric_limits<double>::denorm_min();
constexpr double largest = std::numeric_limits<double>::max();

// The shortest text that reads back to exactly this double, "-0" included:
// comparing these compares bit for bit, where QCOMPARE on doubles is fuzzy.
QByteArray exact(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

QByteArray exact(const Reading& reading) {
    return reading ? exact(*reading) : "(fails)";
}

std::string_view view(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsText_data();
    void readsText();
    void writesNumber_data();
    void writesNumber();
    void notFiniteHasNoText();
};

void TestNumberText::readsText_data() {
    QTest::addColumn<NumberLocale>("locale");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Reading>("expected");

    const auto row = [](const char* name, const NumberLocale& locale, const char* text,
                        Reading expected) {
        QTest::newRow(name) << locale << QByteArray(text) << expected;
    };

    // Bulgarian conventions: decimal ",", grouping U+00A0.
    row("bg_whole", bulgarian, "5", 5.0);
    row("bg_leading_zeros", bulgarian, "007", 7.0);
    row("bg_negative", bulgarian, "-5", -5.0);
    row("bg_plus_sign", bulgarian, "+5", 5.0);
    row("bg_decimal", bulgarian, "3,14", 3.14);
    row("bg_trailing_separator", bulgarian, "5,", 5.0);
    row("bg_leading_separator", bulgarian, ",5", 0.5);
    row("bg_negative_leading_separator", bulgarian, "-,5", -0.5);
    row("bg_negative_zero", bulgarian, "-0", -0.0);
    row("bg_empty_fails", bulgarian, "", fails);
    row("bg_separator_alone_fails", bulgarian, ",", fails);
    row("bg_sign_alone_fails", bulgarian, "-", fails);
    row("bg_sign_and_separator_fails", bulgarian, "-,", fails);
    row("bg_two_separators_fail", bulgarian, "1,,2", fails);
    row("bg_point_is_no_separator", bulgarian, "3.14", fails);
    row("bg_sign_after_digits_fails", bulgarian, "5-", fails);
    row("bg_two_signs_fail", bulgarian, "--5", fails);
    row("bg_letter_fails", bulgarian, "5a", fails);
    row("bg_leading_blank_fails", bulgarian, " 5", fails);
    row("bg_trailing_blank_fails", bulgarian, "5 ", fails);
    row("bg_tab_fails", bulgarian, "\t5", fails);
    row("bg_half_a_group_character_fails", bulgarian,
        "1\xC2"
        "000",
        fails);
    row("bg_group_between_thousands", bulgarian, "1\u00A0000\u00A0000", 1e6);
    row("bg_group_anywhere", bulgarian, "\u00A0-\u00A01\u00A0\u00A02,\u00A05\u00A0", -12.5);
    row("bg_group_in_exponent", bulgarian, "1\u00A0E\u00A0+\u00A01\u00A05", 1e15);
    row("bg_group_alone_fails", bulgarian, "\u00A0", fails);
    row("bg_exponent_as_written", bulgarian, "1E+15", 1e15);
    row("bg_exponent_negative", bulgarian, "1E-05", 1e-5);
    row("bg_exponent_with_mantissa", bulgarian, "1,5E-07", 1.5e-7);
    row("bg_exponent_unsigned", bulgarian, "1E5", 1e5);
    row("bg_exponent_lower_case", bulgarian, "1e5", 1e5);
    row("bg_exponent_one_digit", bulgarian, "1E+1", 10.0);
    row("bg_exponent_without_digits_fails", bulgarian, "1E", fails);
    row("bg_exponent_plus_without_digits_fails", bulgarian, "1E+", fails);
    row("bg_exponent_minus_without_digits_fails", bulgarian, "1E-", fails);
    row("bg_exponent_without_mantissa_fails", bulgarian, "E5", fails);
    row("bg_exponent_with_separator_fails", bulgarian, "1E5,5", fails);
    row("bg_exponent_two_signs_fail", bulgarian, "1E+-5", fails);
    row("bg_two_exponents_fail", bulgarian, "1E5E5", fails);
    row("bg_infinity_is_no_number", bulgarian, "inf", fails);
    row("bg_infinity_spelled_out_is_no_number", bulgarian, "-infinity", fails);
    row("bg_nan_is_no_number", bulgarian, "nan", fails);
    row("bg_point_after_separator_fails", bulgarian, "1,5.5", fails);
    row("bg_point_before_separator_fails", bulgarian, "1.5,5", fails);
    row("bg_plain_limit", bulgarian, "0,0001", 0.0001);
    row("bg_below_half_way", bulgarian, "999999999999999,5", 999999999999999.5);
    row("bg_point_one", bulgarian, "0,1", 0.1);
    row("bg_long_fraction_reads_nearest", bulgarian,
        "0,1000000000000000055511151231257827021181583404541015625", 0.1);
    row("bg_largest", bulgarian, "1,7976931348623157E+308", largest);
    row("bg_largest_written_with_15_digits_overflows", bulgarian, "1,79769313486232E+308", fails);
    row("bg_overflow_fails", bulgarian, "1E+309", fails);
    row("bg_negative_overflow_fails", bulgarian, "-1E+400", fails);
    row("bg_long_overflow_fails", bulgarian, ("1" + std::string(400, '0')).c_str(), fails);
    row("bg_huge_exponent_fails", bulgarian, "1E+99999999999999999999", fails);
    row("bg_smallest_normal", bulgarian, "2,2250738585072014E-308",
        std::numeric_limits<double>::min());
    row("bg_subnormal", bulgarian, "1E-310", 1e-310);
    row("bg_smallest_subnormal", bulgarian, "4,9E-324", smallestSubnormal);
    row("bg_smallest_subnormal_as_written", bulgarian, "4,94065645841247E-324", smallestSubnormal);
    row("bg_nearer_the_smallest_subnormal_than_zero", bulgarian, "3E-324", smallestSubnormal);
    row("bg_nearer_zero_underflows", bulgarian, "2,4E-324", 0.0);
    row("bg_underflow_to_zero", bulgarian, "1E-400", 0.0);
    row("bg_underflow_keeps_sign", bulgarian, "-1E-400", -0.0);
    row("bg_huge_negative_exponent_underflows", bulgarian, "1E-99999999999999999999", 0.0);
    row("bg_long_fraction_underflows", bulgarian, ("0," + std::string(400, '0') + "1").c_str(),
        0.0);
    row("bg_zero_with_huge_exponent", bulgarian, "0E+99999999999999999999", 0.0);
    row("bg_large_mantissa_small_exponent", bulgarian,
        ("1" + std::string(400, '0') + "E-400").c_str(), 1.0);

    // English conventions: decimal ".", grouping ",". The comma typed in
    // comma mode is a grouping character here.
    row("en_comma_is_grouping", english, "3,14", 314.0);
    row("en_decimal", english, "3.14", 3.14);
    row("en_two_separators_fail", english, "1.5.5", fails);
    row("en_infinity_is_no_number", english, "inf", fails);
    row("en_nan_is_no_number", english, "NaN", fails);
    row("en_grouped", english, "1,000.5", 1000.5);
    row("en_trailing_separator", english, "5.", 5.0);
    row("en_leading_separator", english, ".5", 0.5);
    row("en_empty_fails", english, "", fails);
    row("en_separator_alone_fails", english, ".", fails);
    row("en_sign_alone_fails", english, "-", fails);
    row("en_sign_and_separator_fails", english, "-.", fails);
    row("en_grouping_alone_fails", english, ",", fails);
    row("en_three_parts_fail", english, "1.2.3", fails);
    row("en_no_break_space_fails", english, "1\u00A0000", fails);
    row("en_group_in_exponent", english, "1E,1,5", 1e15);
    row("en_exponent_as_written", english, "1.5E-07", 1.5e-7);
    row("en_exponent_without_digits_fails", english, "1E-", fails);
    row("en_below_half_way", english, "999999999999999.5", 999999999999999.5);
    row("en_smallest_subnormal", english, "4.9E-324", smallestSubnormal);
    row("en_underflow_to_zero", english, "1E-400", 0.0);
    row("en_overflow_fails", english, "1E+309", fails);
}

void TestNumberText::readsText() {
    QFETCH(NumberLocale, locale);
    QFETCH(QByteArray, text);
    QFETCH(Reading, expected);

    QCOMPARE(exact(textToNumber(view(text), locale)), exact(expected));
}

void TestNumberText::writesNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("bulgarianText");
    QTest::addColumn<QString>("englishText");

    QTest::newRow("whole_has_no_separator") << 5.0 << "5"
                                            << "5";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0";
    QTest::newRow("negative_zero_has_no_sign") << -0.0 << "0"
                                               << "0";
    QTest::newRow("negative") << -0.5 << "-0,5"
                              << "-0.5";
    QTest::newRow("no_grouping") << 1234567.25 << "1234567,25"
                                 << "1234567.25";
    QTest::newRow("one_third_has_15_digits") << 1.0 / 3 << "0,333333333333333"
                                             << "0.333333333333333";
    QTest::newRow("two_thirds_rounds_up") << 2.0 / 3 << "0,666666666666667"
                                          << "0.666666666666667";
    QTest::newRow("point_one_plus_point_two") << 0.1 + 0.2 << "0,3"
                                              << "0.3";
    QTest::newRow("plain_down_to_exponent_minus_4") << 0.0001 << "0,0001"
                                                    << "0.0001";
    QTest::newRow("exponent_below_minus_4") << 0.00001 << "1E-05"
                                            << "1E-05";
    QTest::newRow("exponent_mantissa_has_separator") << 1.5e-7 << "1,5E-07"
                                                     << "1.5E-07";
    QTest::newRow("rounding_reaches_plain_span") << 9.99999999999999995e-5 << "0,0001"
                                                 << "0.0001";
    QTest::newRow("plain_up_to_exponent_14") << 1e14 << "100000000000000"
                                             << "100000000000000";
    QTest::newRow("exponent_above_14") << 1e15 << "1E+15"
                                       << "1E+15";
    QTest::newRow("rounding_leaves_plain_span") << 99999999999999.99 << "100000000000000"
                                                << "100000000000000";
    QTest::newRow("tie_to_even_rounds_up") << 999999999999999.5 << "1E+15"
                                           << "1E+15";
    QTest::newRow("tie_to_even_rounds_down") << 999999999999998.5 << "999999999999998"
                                             << "999999999999998";
    QTest::newRow("fifteen_digits_plain") << 999999999999999.0 << "999999999999999"
                                          << "999999999999999";
    QTest::newRow("large_rounded") << 123456789012345678.0 << "1,23456789012346E+17"
                                   << "1.23456789012346E+17";
    QTest::newRow("three_exponent_digits") << 1e100 << "1E+100"
                                           << "1E+100";
    QTest::newRow("largest") << largest << "1,79769313486232E+308"
                             << "1.79769313486232E+308";
    QTest::newRow("negative_largest") << -largest << "-1,79769313486232E+308"
                                      << "-1.79769313486232E+308";
    QTest::newRow("smallest_normal") << std::numeric_limits<double>::min() << "2,2250738585072E-308"
                                     << "2.2250738585072E-308";
    QTest::newRow("smallest_subnormal") << smallestSubnormal << "4,94065645841247E-324"
                                        << "4.94065645841247E-324";
    QTest::newRow("negative_exponent_form") << -2.5e-20 << "-2,5E-20"
                                            << "-2.5E-20";
}

void TestNumberText::writesNumber() {
    QFETCH(double, value);
    QFETCH(QString, bulgarianText);
    QFETCH(QString, englishText);

    QCOMPARE(QString::fromStdString(numberToText(value, bulgarian)), bulgarianText);
    QCOMPARE(QString::fromStdString(numberToText(value, english)), englishText);
}

void TestNumberText::notFiniteHasNoText() {
    QVERIFY(numberToText(std::numeric_limits<double>::infinity(), bulgarian).empty());
    QVERIFY(numberToText(-std::numeric_limits<double>::infinity(), bulgarian).empty());
    QVERIFY(numberToText(std::numeric_limits<double>::quiet_NaN(), bulgarian).empty());
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
