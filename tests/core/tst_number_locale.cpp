// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "core/calculator.h"
#include "core/key_map.h"
#include "core/number_locale.h"
#include "support/tape_text.h"

#include <QLocale>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

// The calculator as the window makes it under `locale`, typed into through
// the key map.
QString displayAfterTyping(const QLocale& locale, const QString& characters) {
    Calculator calculator(
        numberLocaleFor(utf8(locale.decimalPoint()), utf8(locale.groupSeparator())));
    for (const QChar character : characters) {
        if (const auto key = keyForCharacter(character.unicode()))
            calculator.press(*key);
    }
    return text(calculator.state().display);
}

}  // namespace

class TestNumberLocale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsTheLocaleWhereItsSeparatorHasAKey_data();
    void followsTheLocaleWhereItsSeparatorHasAKey();
};

// Qt's own locale data (no system locale needed): where the decimal
// separator is neither "," nor "." (Arabic and Persian "٫"), no key types it,
// so the calculator works with "." and no grouping there; a typed "," then
// types the point, and results read back.
void TestNumberLocale::followsTheLocaleWhereItsSeparatorHasAKey_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("display");

    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    const QString nbsp(QChar(0x00A0));

    QTest::newRow("bg_BG") << bulgarian << u","_s << nbsp << u"1,5+2\r"_s << u"3,5"_s;
    QTest::newRow("bg_BG_result_reads_back")
        << bulgarian << u","_s << nbsp << u"7/2\r*2\r"_s << u"7"_s;
    QTest::newRow("en_US") << english << u"."_s << u","_s << u"1,5+2\r"_s << u"3.5"_s;
    QTest::newRow("C") << QLocale::c() << u"."_s << u","_s << u"1.5+2\r"_s << u"3.5"_s;
    QTest::newRow("ar_EG") << arabic << u"."_s << QString() << u"1,5+2\r"_s << u"3.5"_s;
    QTest::newRow("ar_EG_result_reads_back")
        << arabic << u"."_s << QString() << u"7/2\r*2\r"_s << u"7"_s;
    QTest::newRow("fa_IR") << persian << u"."_s << QString() << u"1,5+2\r"_s << u"3.5"_s;
}

void TestNumberLocale::followsTheLocaleWhereItsSeparatorHasAKey() {
    QFETCH(QLocale, locale);
    QFETCH(QString, decimal);
    QFETCH(QString, group);
    QFETCH(QString, typed);
    QFETCH(QString, display);

    const NumberLocale conventions =
        numberLocaleFor(utf8(locale.decimalPoint()), utf8(locale.groupSeparator()));
    QCOMPARE(text(conventions.decimal), decimal);
    QCOMPARE(text(conventions.group), group);
    QCOMPARE(displayAfterTyping(locale, typed), display);
}

QTEST_APPLESS_MAIN(TestNumberLocale)
#include "tst_number_locale.moc"
