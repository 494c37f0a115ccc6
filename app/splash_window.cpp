// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/splash_window.h"

#include "app/centre_on_screen.h"
#include "resources/program_icon.h"
#include "ui/tiled_paint_style.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>

namespace {
constexpr int progressMaximum = 500;
constexpr int progressStep = 7;
// Times in milliseconds.
constexpr int mainWindowDelay = 2900;
constexpr int revealDelay = 400;
constexpr int firstTickDelay = 50;
constexpr int tickInterval = 30;
constexpr int exitSplashTime = 800;
}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      // Decoded without QPixmapCache, which would keep the picture for the
      // program's whole life after the splash has gone.
      picture(QPixmap::fromImage(numira::resources::readPng(numira::resources::splashPicture))),
      caption(new QLabel(QStringLiteral("Зареждане..."), this)),
      progressBar(new QProgressBar(this)),
      progressCounter(new QLabel(QStringLiteral("0"), this)),
      mainWindowTimer(new QTimer(this)),
      progressTimer(new QTimer(this)),
      revealTimer(new QTimer(this)),
      closeTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    setFixedSize(twips::size(6390, 4260));
    setFocusPolicy(Qt::NoFocus);

    caption->setObjectName(QStringLiteral("Label1"));
    caption->setGeometry(twips::rect(240, 3480, 1455, 255));
    caption->hide();

    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar->setGeometry(twips::rect(240, 3720, 6015, 255));
    progressBar->setRange(0, progressMaximum);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    // Each step paints on this thread, with no worker threads woken (ui/tiled_paint_style.h).
    auto* tiled = new TiledPaintStyle;
    tiled->setParent(progressBar);
    progressBar->setStyle(tiled);
    progressBar->hide();

    progressCounter->setObjectName(QStringLiteral("Text1"));
    progressCounter->hide();

    mainWindowTimer->setObjectName(QStringLiteral("Timer1"));
    progressTimer->setObjectName(QStringLiteral("Timer2"));
    revealTimer->setObjectName(QStringLiteral("Timer3"));
    closeTimer->setObjectName(QStringLiteral("Timer4"));
    for (QTimer* timer : {mainWindowTimer, progressTimer, revealTimer, closeTimer}) {
        // Keep to the millisecond intervals rather than Qt's default 5 % slack.
        timer->setTimerType(Qt::PreciseTimer);
    }

    connect(mainWindowTimer, &QTimer::timeout, this, &SplashWindow::openMainWindow);
    connect(progressTimer, &QTimer::timeout, this, &SplashWindow::advanceProgress);
    connect(revealTimer, &QTimer::timeout, this, &SplashWindow::revealProgress);
    connect(closeTimer, &QTimer::timeout, this, &QWidget::close);

    // The window opens as the start splash: the main-window and reveal timers count from now.
    mainWindowTimer->start(mainWindowDelay);
    revealTimer->start(revealDelay);
}

void SplashWindow::beginExitCountdown() {
    mainWindowTimer->stop();
    progressTimer->stop();
    revealTimer->stop();
    closeTimer->start(exitSplashTime);
}

void SplashWindow::paintEvent(QPaintEvent* /*event*/) {
    // Unscaled at the top-left: the picture is a pixel short of the window each way, and the
    // strips it leaves show the window's own background.
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

void SplashWindow::showEvent(QShowEvent* event) {
    centreOnScreen(*this);
    QWidget::showEvent(event);
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    // Its timers end with the window, whatever closed it.
    stopTimers();
    event->accept();
    Q_EMIT closed();
}

void SplashWindow::revealProgress() {
    progressBar->show();
    caption->show();
    // The reveal timer keeps ticking every 400 ms; once the progress tick runs, a later reveal
    // leaves it alone rather than restart its cadence.
    if (!progressTimer->isActive()) {
        progressTimer->start(firstTickDelay);
    }
}

void SplashWindow::advanceProgress() {
    // The counter is compared against 500 as text, and 500 is no multiple of 7, so it never
    // stops here: the counter climbs on for as long as the window is open.
    const QString counterText = progressCounter->text();
    if (counterText != QStringLiteral("500")) {
        bool isNumber = false;
        const double counter = counterText.toDouble(&isNumber);
        if (isNumber) {
            const double next = counter + progressStep;
            progressCounter->setText(QString::number(next, 'f', 0));
            // The bar refuses values over 500, so it rests at 497 while the counter climbs on.
            progressBar->setValue(static_cast<int>(static_cast<float>(next)));
        }
        if (progressTimer->interval() != tickInterval) {
            progressTimer->setInterval(tickInterval);
        }
    }
}

void SplashWindow::openMainWindow() {
    Q_EMIT mainWindowDue();
    close();
}

void SplashWindow::stopTimers() {
    for (QTimer* timer : {mainWindowTimer, progressTimer, revealTimer, closeTimer}) {
        timer->stop();
    }
}
