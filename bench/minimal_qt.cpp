// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The baselines of the whole-program benchmarks: the least a Qt Widgets program does to put one
// window on the screen. With the argument "label" the window also draws one line of text, the
// least any window with text costs (fonts and text shaping loaded); its title is then "label".
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool withLabel = argc > 1 && qstrcmp(argv[1], "label") == 0;
    QWidget window;
    window.setWindowTitle(withLabel ? QStringLiteral("label") : QStringLiteral("minimal"));
    window.resize(426, 284);
    if (withLabel)
        (new QLabel(QStringLiteral("Нумира 1234567890"), &window))->move(16, 16);
    window.show();
    return QApplication::exec();
}
