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
#include <QPushButton>
#include <QStatusBar>
#include <QStringListModel>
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
    QWidget window;
    window.setWindowTitle(kind.isEmpty() ? QStringLiteral("minimal") : kind);
    window.resize(426, 284);
    if (kind == QLatin1StringView("label"))
        (new QLabel(QStringLiteral("Нумира 1234567890"), &window))->move(16, 16);
    window.show();
    return QApplication::exec();
}
