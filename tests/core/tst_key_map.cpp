// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/calculator.h"
#include "core/key_map.h"
#include "support/tape_text.h"

#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;

using MappedKey = std::optional<Key>;

Q_DECLARE_METATYPE(MappedKey)

namespace {

// Types each character through the key map, as the window's key filter does.
void type(Calculator& calculator, std::u16string_view characters) {
    for (const char16_t character : characters) {
        if (const auto key = keyForCharacter(character))
            calculator.press(*key);
    }
}

}  // namespace

class TestKeyMap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mapsCharacter_data();
    void mapsCharacter();
    void typedCalculation();
    void typedSeparatorFollowsDecimalMode_data();
    void typedSeparatorFollowsDecimalMode();
};

void TestKeyMap::mapsCharacter_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<MappedKey>("key");

    QTest::newRow("comma") << 44 << MappedKey(Key::Separator);
    QTest::newRow("full_stop") << 46 << MappedKey(Key::Separator);
    for (int digit = 0; digit <= 9; ++digit) {
        QTest::addRow("digit_%d", digit) << 48 + digit << MappedKey(digitKey(digit));
    }
    QTest::newRow("plus") << 43 << MappedKey(Key::Add);
    QTest::newRow("minus") << 45 << MappedKey(Key::Subtract);
    QTest::newRow("asterisk") << 42 << MappedKey(Key::Multiply);
    QTest::newRow("slash") << 47 << MappedKey(Key::Divide);
    QTest::newRow("enter") << 13 << MappedKey(Key::Equals);
    QTest::newRow("backspace") << 8 << MappedKey(Key::Back);

    QTest::newRow("percent_has_no_key") << 37 << MappedKey();
    QTest::newRow("caret_has_no_key") << 94 << MappedKey();
    QTest::newRow("equals_sign_has_no_key") << 61 << MappedKey();
    QTest::newRow("line_feed_has_no_key") << 10 << MappedKey();
    QTest::newRow("space_has_no_key") << 32 << MappedKey();
    QTest::newRow("letter_c_has_no_key") << 99 << MappedKey();
    QTest::newRow("nul_has_no_key") << 0 << MappedKey();
    QTest::newRow("cyrillic_has_no_key") << 0x0441 << MappedKey();
    QTest::newRow("digit_plus_256_has_no_key") << 48 + 256 << MappedKey();
    QTest::newRow("highest_code_has_no_key") << 0xFFFF << MappedKey();
}

void TestKeyMap::mapsCharacter() {
    QFETCH(int, code);
    QFETCH(MappedKey, key);

    QCOMPARE(keyForCharacter(static_cast<char16_t>(code)), key);
}

void TestKeyMap::typedCalculation() {
    Calculator calculator;
    type(calculator, u"12+3\r%^");

    QCOMPARE(QString::fromStdString(calculator.state().display), u"15"_s);
    QCOMPARE(tapeLines(calculator.tape()), (QStringList{u"12"_s, u"+"_s, u"3"_s, u"="_s, u"15"_s}));

    type(calculator, u"\b");
    QCOMPARE(QString::fromStdString(calculator.state().display), u"1"_s);
}

void TestKeyMap::typedSeparatorFollowsDecimalMode_data() {
    QTest::addColumn<DecimalMode>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("display");

    QTest::newRow("full_stop_in_comma_mode") << DecimalMode::Comma << "1."
                                             << "1,";
    QTest::newRow("comma_in_point_mode") << DecimalMode::Point << "1,"
                                         << "1.";
    QTest::newRow("comma_on_empty_display") << DecimalMode::Comma << ","
                                            << ",";
}

void TestKeyMap::typedSeparatorFollowsDecimalMode() {
    QFETCH(DecimalMode, mode);
    QFETCH(QString, typed);
    QFETCH(QString, display);

    Calculator calculator;
    calculator.setDecimalMode(mode);
    type(calculator, typed.toStdU16String());

    QCOMPARE(QString::fromStdString(calculator.state().display), display);
    QCOMPARE(calculator.tape().count(), std::size_t{0});
}

QTEST_APPLESS_MAIN(TestKeyMap)
#include "tst_key_map.moc"
