// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The baselines of the whole-program benchmarks, each the least a Qt Widgets program does to
// put a window on the screen, named by the first argument and titled by it:
//   (none)    "minimal": one empty window;
//   label     "label": the same window drawing one line of text, the least any window with
//             text costs (fonts and text shaping loaded);
//   widgets   "widgets": the main window's controls at their designed places, with their
//             captions and fonts, a menu bar and a status bar, and no logic behind them: the
//             floor for Numira's main window.
//   splash    "splash": the start splash's picture, and at 400 ms its caption and a bar of
//             three rectangles that steps every 30 ms, 71 steps to 497 of 500, as the start
//             splash does, with no logic behind it: the floor for the splash's animation.
#include "resources/program_icon.h"
#include "ui/designed_look.h"
#include "ui/form_design.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStringListModel>
#include <QTimer>
#include <QWidget>

namespace {

void place(QWidget* control, const DesignedControl& designed) {
    control->setGeometry(twips::rect(designed.left, designed.top, designed.width, designed.height));
    control->setFont(designed::font(designed.face.pointSize, designed.face.bold));
}

// The main window's controls where the design puts them; nothing is connected.
void fillLikeMainWindow(QMainWindow& window) {
    auto* central = new QWidget(&window);
    central->setFixedSize(twips::size(
        designedWindow.clientWidth, designedWindow.clientHeight - designedWindow.statusBarHeight));
    central->setFont(designed::font());
    central->setPalette(designed::palette());
    central->setAutoFillBackground(true);
    window.setCentralWidget(central);

    place(new QLineEdit(central), designedDisplay);
    for (const DesignedKey& key : keypad)
        place(new QPushButton(QString::fromUtf8(key.control.caption), central), key.control);
    auto* list = new QListView(central);
    list->setModel(new QStringListModel(list));
    place(list, designedTape);
    place(new QPushButton(QString::fromUtf8(designedSaveHistoryKey.caption), central),
          designedSaveHistoryKey);
    place(new QCheckBox(QString::fromUtf8(designedDecimalModeBox.caption), central),
          designedDecimalModeBox);

    for (const QString& text :
         {QStringLiteral("Памет: Празна"), QStringLiteral("десетична запетая "), QString()})
        window.statusBar()->addWidget(new QLabel(text), text.isEmpty() ? 1 : 0);
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Меню"));
    menu->addAction(QStringLiteral("Запиши историята като..."));
}

// The splash's bar at its designed place: a frame, the groove and the filled part.
class SteppingBar : public QWidget {
public:
    explicit SteppingBar(QWidget* parent) : QWidget(parent) {
        setGeometry(twips::rect(240, 3720, 6015, 255));
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }
    void step() {
        if (value + 7 > 500)
            return;
        value += 7;
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(rect(), QColor(0x0B2A5B));
        painter.fillRect(inside, QColor(0xE8EEF4));
        painter.fillRect(
            QRect(inside.topLeft(), QSize(inside.width() * value / 500, inside.height())),
            QColor(0x2A6FB0));
    }

private:
    int value = 0;
};

class PictureWindow : public QWidget {
public:
    PictureWindow()
        : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
          picture(QPixmap::fromImage(
              numira::resources::readPng(QString::fromLatin1(numira::resources::splashPicture)))) {
        setFixedSize(twips::size(6390, 4260));
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override { QPainter(this).drawPixmap(0, 0, picture); }

private:
    QPixmap picture;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (kind == QLatin1StringView("widgets")) {
        QApplication::setStyle(QStringLiteral("Fusion"));  // as the program draws
        QMainWindow window;
        fillLikeMainWindow(window);
        window.setWindowTitle(kind);
        window.show();
        return QApplication::exec();
    }
    if (kind == QLatin1StringView("splash")) {
        PictureWindow window;
        window.setWindowTitle(kind);
        auto* caption = new QLabel(QStringLiteral("Зареждане..."), &window);
        caption->setGeometry(twips::rect(240, 3480, 1455, 255));
        caption->setFont(designed::font());
        caption->hide();
        auto* bar = new SteppingBar(&window);
        QTimer steps;
        steps.setTimerType(Qt::PreciseTimer);
        QObject::connect(&steps, &QTimer::timeout, bar, &SteppingBar::step);
        QTimer::singleShot(400, Qt::PreciseTimer, &window, [&] {
            caption->show();
            bar->show();
            QTimer::singleShot(50, Qt::PreciseTimer, &window, [&] {
                bar->step();
                steps.start(30);
            });
        });
        window.show();
        return QApplication::exec();
    }
    QWidget window;
    window.setWindowTitle(kind.isEmpty() ? QStringLiteral("minimal") : kind);
    window.resize(426, 284);
    if (kind == QLatin1StringView("label"))
        (new QLabel(QStringLiteral("Нумира 1234567890"), &window))->move(16, 16);
    window.show();
    return QApplication::exec();
}
