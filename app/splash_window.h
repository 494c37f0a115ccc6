// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

// The splash window (Form2), shown twice per run and created afresh each time.
//
// As the start splash it runs its own timeline: the picture alone, at 400 ms the caption and
// the bar, a progress tick 50 ms later and then every 30 ms, and at 2900 ms it asks for the
// main window and closes. As the exit splash it shows the picture alone for 800 ms and closes.
// It takes no input: clicks and keys on it do nothing.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Turns a freshly shown splash into the exit splash: the start timers stop before any of
    // them can tick, and the window closes itself 800 ms later.
    void beginExitCountdown();

Q_SIGNALS:
    // The start splash's time is up: the main window is due. Emitted just before it closes.
    void mainWindowDue();
    // The window has closed, whether by its own timer or from outside. Only the
    // tests listen: the program counts a splash gone once it is destroyed.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void revealProgress();
    void advanceProgress();
    void openMainWindow();
    void stopTimers();

    QPixmap picture;
    QLabel* caption;            // Label1
    QProgressBar* progressBar;  // ProgressBar1
    QLabel* progressCounter;    // Text1: never shown, holds the counter as text
    QTimer* mainWindowTimer;    // Timer1
    QTimer* progressTimer;      // Timer2
    QTimer* revealTimer;        // Timer3
    QTimer* closeTimer;         // Timer4
};
