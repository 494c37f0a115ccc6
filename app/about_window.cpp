// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/about_window.h"

#include "resources/program_icon.h"
#include "ui/centre_on_screen.h"
#include "ui/designed_look.h"
#include "ui/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace {
// The classic application-workspace grey.
constexpr ColourValue workspaceGrey = colourFromRgb(0xAB, 0xAB, 0xAB);
}  // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      image(new QLabel(this)),
      credits(new QPlainTextEdit(this)),
      okButton(new QPushButton(QStringLiteral("ОК"), this)) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Numira - Инфо"));
    setWindowIcon(numira::resources::programIcon());
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(twips::size(4455, 2730));
    // The window's default font at its designed size, whatever the desktop's: the credits
    // are written to fit the box at it.
    setFont(designed::font());

    QPalette background = palette();
    background.setColor(QPalette::Window, designed::colour(workspaceGrey));
    setPalette(background);
    setAutoFillBackground(true);

    image->setObjectName(QStringLiteral("Image1"));
    image->setAccessibleName(QStringLiteral("Знакът на Нумира"));
    image->setGeometry(twips::rect(120, 120, 480, 480));
    showIconAtScreenScale();

    credits->setObjectName(QStringLiteral("Text1"));
    credits->setAccessibleName(QStringLiteral("За програмата"));
    credits->setGeometry(twips::rect(120, 600, 4215, 1695));
    credits->setPlainText(creditsText());
    credits->setReadOnly(true);
    // Read-only, yet the text can be selected and copied with the keyboard as with the mouse.
    credits->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    credits->setFocusPolicy(Qt::StrongFocus);
    credits->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    credits->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    credits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    credits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    okButton->setObjectName(QStringLiteral("Command1"));
    okButton->setGeometry(twips::rect(2760, 2400, 1575, 255));
    okButton->setAutoDefault(false);
    okButton->setDefault(false);
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(credits, okButton);
    credits->setFocus();
}

QString AboutWindow::creditsText() {
    return QStringLiteral(
               "Нумира - настолен калкулатор\r\n"
               "с памет и лента на историята.\r\n"
               "Цветовете се избират от менюто.\r\n"
               "Разработка: екипът на Нумира.\r\n"
               "---------------------------------------------------------\r\n"
               "Версия на продукта - %1  (2005)\r\n"
               "Благодарим ви, че смятате с Нумира!\r\n")
        .arg(QCoreApplication::applicationVersion());
}

AboutWindow* AboutWindow::openModal() {
    // A window made afresh for every opening left some 10 KiB of Qt's per-window state behind
    // each time it was deleted (measured on Qt 6.4.2); one window, shown again, costs nothing
    // more after its first opening, on any Qt. It ends with the program.
    static QPointer<AboutWindow> window;
    if (!window) {
        window = new AboutWindow;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(),
                         &QObject::deleteLater);
    }
    window->show();
    return window;
}

// The icon at its natural size, drawn from the icon's image for the screen's pixel ratio (the
// 64 px one at 2x), so that it stays sharp.
void AboutWindow::showIconAtScreenScale() {
    const int size = numira::resources::naturalIconSize;
    image->setPixmap(windowIcon().pixmap(QSize(size, size), devicePixelRatioF()));
}

void AboutWindow::showEvent(QShowEvent* event) {
    centreOnScreen(*this);
    showIconAtScreenScale();
    // Every opening starts as the first: the cursor and the view at the top of the text, which
    // has the focus.
    credits->moveCursor(QTextCursor::Start);
    credits->verticalScrollBar()->setValue(0);
    credits->setFocus();
    QDialog::showEvent(event);
}

// QDialog would close on Escape and press a default key on Enter; this window has neither.
// Enter on a focused "ОК" presses it, as Space does (the key is no auto-default one, or
// QDialog would make it the default key while the text has the focus).
void AboutWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (okButton->hasFocus())
                okButton->animateClick();
            break;
        case Qt::Key_Escape:
            break;
        default:
            QDialog::keyPressEvent(event);
            return;
    }
    event->accept();
}
