// SPDX-License-Identifier: MIT
#include "core/calculator.h"
#include <QtTest>
class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void addition() {
        Calculator c;
        for (Key k : {Key::Digit2, Key::Add, Key::Digit3, Key::Equals}) c.press(k);
        QCOMPARE(QString::fromStdString(c.state().display), QString("5"));
    }
};
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
