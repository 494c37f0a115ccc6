// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include "app/about_window.h"
#include "app/program_environment.h"
#include "resources/program_icon.h"
#include "support/desktop_font.h"
#include "support/warnings.h"

using namespace Qt::StringLiterals;

namespace {

// Looks the credits box up by its object name and type; findChild gives null when no such child
// exists, so a renamed widget fails at the QVERIFY that follows its first use rather than passing
// silently.
QPlainTextEdit* creditsOf(const QWidget& window) {
    return window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
}

// Looks the OK button up the same way, by the object name "Command1".
QPushButton* okOf(const QWidget& window) {
    return window.findChild<QPushButton*>(QStringLiteral("Command1"));
}

}  // namespace

// Each private slot is one QtTest case and each _data slot feeds the case of the same name one row
// at a time; the cases open their own window or use the one openModal keeps, and the reopening
// case depends on that window being the same object each time.
class TestAboutWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program gives the application its version before any window opens.
    void initTestCase() { prepareProgramEnvironment(); }
    // QtTest calls init before every test function and every data row, so failOnAnyWarning is set
    // up afresh for each of them, not only for the first.
    void init() { failOnAnyWarning(); }

    // Checks the window's fixed layout in device-independent pixels: the values stay the same at
    // any screen scale.
    void layoutAndTexts() {
        AboutWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(window.objectName(), QStringLiteral("Form3"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Numira - Инфо"));
        QCOMPARE(window.size(), QSize(297, 182));
        // Equal minimum and maximum sizes keep the window from being resized, so the 297 by 182
        // checked above is the only size it can have.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.windowModality(), Qt::ApplicationModal);
        // A window of its own (so a task-bar entry), with the close box only.
        QCOMPARE(window.windowType(), Qt::Window);
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!window.windowIcon().isNull());
        // A dialog to screen readers, its parts named in Bulgarian.
        QCOMPARE(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Dialog);
        // The class [А-я] spans U+0410 to U+044F, the Cyrillic capitals and small letters (without
        // Ё and ё), so a name with any Latin letter, digit or punctuation fails.
        for (const char* part : {"Image1", "Text1"})
            QVERIFY(window.findChild<QWidget*>(QString::fromLatin1(part))
                        ->accessibleName()
                        .contains(QRegularExpression(QStringLiteral("^[А-я ]+$"))));
        QCOMPARE(window.geometry().center(), window.screen()->availableGeometry().center());

        auto* image = window.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(image);
        QCOMPARE(image->geometry(), QRect(8, 8, 32, 32));
        // deviceIndependentSize divides the pixel size by the pixmap's ratio, so a 64 by 64 image
        // at ratio 2 also gives 32 by 32; the next case checks which image was actually used.
        QCOMPARE(image->pixmap().deviceIndependentSize(), QSizeF(32, 32));

        QPlainTextEdit* credits = creditsOf(window);
        QVERIFY(credits);
        QCOMPARE(credits->geometry(), QRect(8, 40, 281, 113));
        QVERIFY(credits->isReadOnly());
        QCOMPARE(credits->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(credits->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(credits->lineWrapMode(), QPlainTextEdit::WidgetWidth);

        QPushButton* ok = okOf(window);
        QVERIFY(ok);
        // Written as escapes so that the Latin letters O and K, which look the same, fail the
        // comparison.
        QCOMPARE(ok->text(), QString::fromUtf16(u"\u041E\u041A"));  // Cyrillic О and К
        QCOMPARE(ok->geometry(), QRect(184, 160, 105, 17));
        // Neither default nor auto-default, so Return or Enter on the window does not press OK;
        // enterAndEscapeDoNotClose relies on this.
        QVERIFY(!ok->isDefault());
        QVERIFY(!ok->autoDefault());
    }

    // One icon for the program's life: every opening shows the same images (a new icon each
    // time would fill Qt's pixmap cache with copies), at every size a desktop asks for, and
    // the one shown is the image drawn for the screen's pixel ratio. Run again at 2x.
    void iconSharedAndSharp() {
        // The first opening's cache key; every later opening must show an icon with the same key,
        // and a QIcon built anew each time would get a new one.
        qint64 iconKey = 0;
        for (int opening = 0; opening < 3; ++opening) {
            AboutWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const QPixmap shown = window.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap();
            if (opening == 0)
                iconKey = window.windowIcon().cacheKey();
            QCOMPARE(window.windowIcon().cacheKey(), iconKey);
            QCOMPARE(window.windowIcon().cacheKey(), numira::resources::programIcon().cacheKey());

            // Any ratio above 1 expects the doubled image: at 1.5 or 2 this reads numira-64.png,
            // at 1 numira-32.png.
            const int scale = window.devicePixelRatioF() > 1 ? 2 : 1;
            QCOMPARE(shown.devicePixelRatio(), qreal(scale));
            const QImage drawn =
                numira::resources::readPng(QStringLiteral(":/icons/numira-%1.png").arg(32 * scale));
            // Both sides go to one pixel format, and the ratio the pixmap carried is reset, so
            // that they can differ only in their pixels.
            QImage pixels = shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            pixels.setDevicePixelRatio(1);
            QCOMPARE(pixels, drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        // Every size listed must be among the icon's sizes; the failure message names the size
        // that is missing.
        QList<QSize> sizes = numira::resources::programIcon().availableSizes();
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }

    // Seven lines that each end in CRLF split into eight parts with an empty last one:
    // "a\r\nb\r\n" gives "a", "b" and "".
    void creditsAreSevenCrLfLines() {
        const QStringList lines = AboutWindow::creditsText().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 8);
        QVERIFY(lines.last().isEmpty());
        QCOMPARE(lines[4], QString(57, QLatin1Char('-')));
        QCOMPARE(lines[5], QStringLiteral("Версия на продукта - 2.2.1  (2005)"));
        for (int i : {0, 1, 2, 3, 6}) {
            QVERIFY2(!lines[i].trimmed().isEmpty(), qPrintable(QString::number(i)));
            // Bulgarian only: no Latin letter in the credits.
            QVERIFY2(!lines[i].contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(lines[i]));
        }
        // Matches a CR followed by anything but LF, or an LF after anything but CR, so any line
        // ending other than CRLF fails.
        QVERIFY(!AboutWindow::creditsText().contains(
            QRegularExpression(QStringLiteral("\r[^\n]|[^\r]\n"))));

        // The box shows the seven lines and an empty eighth, no stray carriage returns.
        AboutWindow window;
        const QPlainTextEdit* credits = creditsOf(window);
        // The box turns each line break into a block, so the trailing CRLF leaves an empty eighth
        // block.
        QCOMPARE(credits->blockCount(), 8);
        QCOMPARE(credits->document()->findBlockByNumber(5).text(), lines[5]);
        QVERIFY(credits->document()->lastBlock().text().isEmpty());
        QVERIFY(!credits->toPlainText().contains(QLatin1Char('\r')));
    }

    // Every credit line on one line of the box, down to the last, without scrolling,
    // whatever the desktop's font.
    void creditsShowWholeWithoutScrolling_data() {
        // Each row runs the check with the desktop font at that point size; the larger one is
        // where wrapping or a hidden last line would show first.
        QTest::addColumn<qreal>("desktopPoints");
        QTest::newRow("9_pt") << 9.0;
        QTest::newRow("14_pt") << 14.0;
    }
    void creditsShowWholeWithoutScrolling() {
        QFETCH(qreal, desktopPoints);
        const DesktopFont desktop(desktopPoints);

        AboutWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPlainTextEdit* credits = creditsOf(window);
        QCOMPARE(credits->verticalScrollBar()->value(), 0);
        // Block 6 is the last credit line; the loop stops at the block after it, so the empty
        // eighth block is not checked.
        const QTextBlock last = credits->document()->findBlockByNumber(6);
        for (QTextBlock line = credits->document()->begin(); line != last.next();
             line = line.next())
            QVERIFY2(line.layout()->lineCount() == 1, qPrintable(line.text() + u" wraps"_s));
        // With the scroll bar still at 0, the cursor rectangle at the end of the last line must
        // end above the viewport's bottom, so that line is shown whole.
        QTextCursor end(last);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect shown = credits->cursorRect(end);  // in the viewport
        QVERIFY2(shown.bottom() < credits->viewport()->height(),
                 qPrintable(QStringLiteral("%1 below %2")
                                .arg(shown.bottom())
                                .arg(credits->viewport()->height())));
    }

    void opensWithFocusInTextAtTop() {
        // QPointer turns null if the window is deleted, so the later checks never touch a freed
        // object.
        QPointer<AboutWindow> window = AboutWindow::openModal();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::activeModalWidget(), window.data());
        QPlainTextEdit* credits = creditsOf(*window);
        // QTRY_COMPARE retries for up to five seconds, because focus can arrive after activation
        // through further events.
        QTRY_COMPARE(QApplication::focusWidget(), credits);
        QCOMPARE(credits->verticalScrollBar()->value(), 0);
        QCOMPARE(credits->textCursor().position(), 0);
        window->close();
        QVERIFY(!window->isVisible());
        // Closing must also end the modal state; otherwise the main window would stay blocked.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void enterAndEscapeDoNotClose_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("return") << Qt::Key_Return;
        QTest::newRow("enter") << Qt::Key_Enter;
        QTest::newRow("escape") << Qt::Key_Escape;
    }

    void enterAndEscapeDoNotClose() {
        QFETCH(Qt::Key, key);
        AboutWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), creditsOf(window));

        // The key goes both to the focused credits box and to the window itself, so neither path
        // may close the window or change the text.
        QTest::keyClick(QApplication::focusWidget(), key);
        QTest::keyClick(&window, key);

        QVERIFY(window.isVisible());
        // toPlainText gives LF line ends, so the expected text is creditsText with each CRLF
        // turned into LF.
        QCOMPARE(creditsOf(window)->toPlainText(),
                 QString(AboutWindow::creditsText())
                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    // Read-only still lets a selection be made and copied: typing, Delete and Backspace change
    // nothing, while Ctrl+A then Ctrl+C put the whole text on the clipboard.
    void textCannotBeChangedButCanBeCopied() {
        AboutWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QPlainTextEdit* credits = creditsOf(window);
        const QString before = credits->toPlainText();

        QTest::keyClicks(credits, QStringLiteral("xyz"));
        QTest::keyClick(credits, Qt::Key_Delete);
        QTest::keyClick(credits, Qt::Key_Backspace);
        QCOMPARE(credits->toPlainText(), before);

        QTest::keyClick(credits, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(credits, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), before);
    }

    void okCloses_data() {
        QTest::addColumn<int>("key");  // 0 for a click
        QTest::newRow("click") << 0;
        QTest::newRow("tab_then_space") << int(Qt::Key_Space);
        QTest::newRow("tab_then_return") << int(Qt::Key_Return);
        QTest::newRow("tab_then_keypad_enter") << int(Qt::Key_Enter);
    }

    void okCloses() {
        QFETCH(int, key);
        QPointer<AboutWindow> window = AboutWindow::openModal();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QPushButton* ok = okOf(*window);
        // Tab from the credits box must land on OK, so the tab order is credits then OK.
        if (key != 0) {
            QTRY_COMPARE(QApplication::focusWidget(), creditsOf(*window));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), ok);
            // Keypad Enter goes with KeypadModifier, as a real keypad press does; Space and Return
            // go without.
            QTest::keyClick(ok, Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        } else {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        // Retried, since the close can happen only after the key or click has been processed.
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The program keeps one About window; each opening shows it as the first opening did.
    void reopeningStartsAfresh() {
        QPointer<AboutWindow> first = AboutWindow::openModal();
        QVERIFY(QTest::qWaitForWindowActive(first));
        // Scroll the text, select in it, move the focus and the window, then close.
        QPlainTextEdit* credits = creditsOf(*first);
        // Moving to the end and then back one block with KeepAnchor leaves a selection, so
        // hasSelection on reopening shows that it was cleared.
        credits->moveCursor(QTextCursor::End);
        credits->moveCursor(QTextCursor::PreviousBlock, QTextCursor::KeepAnchor);
        credits->verticalScrollBar()->setValue(credits->verticalScrollBar()->maximum());
        okOf(*first)->setFocus();
        first->move(first->pos() + QPoint(40, 30));
        first->close();
        QVERIFY(!first->isVisible());

        QPointer<AboutWindow> second = AboutWindow::openModal();
        // openModal gives back the same window, so every reset checked below must happen when it
        // is shown again, not when it is built.
        QCOMPARE(second.data(), first.data());
        QVERIFY(QTest::qWaitForWindowActive(second));
        QCOMPARE(QApplication::activeModalWidget(), second.data());
        // The window was moved by 40 by 30 before closing; reopening must centre it again.
        QCOMPARE(second->geometry().center(), second->screen()->availableGeometry().center());
        QTRY_COMPARE(QApplication::focusWidget(), creditsOf(*second));
        QCOMPARE(creditsOf(*second)->verticalScrollBar()->value(), 0);
        QCOMPARE(creditsOf(*second)->textCursor().position(), 0);
        QVERIFY(!creditsOf(*second)->textCursor().hasSelection());
        second->close();
        QVERIFY(!second->isVisible());
    }
};

// QTEST_MAIN makes the application object and runs each private slot in order, every case once per
// row of its _data slot.
QTEST_MAIN(TestAboutWindow)
#include "tst_about_window.moc"
