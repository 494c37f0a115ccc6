// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#include "app/splash_window.h"

#include "resources/program_icon.h"
#include "ui/centre_on_screen.h"
#include "ui/designed_look.h"
#include "ui/qt_text.h"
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

// The caption's white reads at over 7:1 on the picture's dark teal bottom.
constexpr QRgb captionInk = 0xFFFFFF;
// The bar: a dark frame, a light groove, and the fill in the picture's night blue.
constexpr QRgb barFrame = 0x0B2A5B;
constexpr QRgb barGroove = 0xE8EEF4;
constexpr QRgb barFill = 0x2A6FB0;

// The progress bar, drawn flat: a frame, the groove and the filled part, three rectangles that
// cover the bar's whole area. No other widget paints under it, so a progress step repaints the
// bar alone and never the picture behind it, and a step costs three fills.
class FlatProgressBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    bool event(QEvent* event) override {
        const bool handled = QProgressBar::event(event);
        // After the style's polish, which marks a progress bar as see-through (Fusion on Qt
        // 6.4.2, 6.8.2 and 6.11.2).
        if (event->type() == QEvent::Polish) {
            setAttribute(Qt::WA_OpaquePaintEvent);
        }
        return handled;
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(rect(), QColor(barFrame));
        painter.fillRect(inside, QColor(barGroove));
        const int span = maximum() - minimum();
        if (span > 0 && value() > minimum()) {
            const int filled = static_cast<int>(static_cast<qint64>(inside.width()) *
                                                (value() - minimum()) / span);
            painter.fillRect(QRect(inside.topLeft(), QSize(filled, inside.height())),
                             QColor(barFill));
        }
    }
};

// The splash picture for the given device pixel ratio: the double-size one above 1x, so that it
// stays sharp on a HiDPI screen.
QPixmap splashPictureFor(qreal devicePixelRatio) {
    const bool large = devicePixelRatio > 1.0;
    QPixmap picture = QPixmap::fromImage(numira::resources::readPng(
        toQString(large ? numira::resources::splashPicture2x : numira::resources::splashPicture)));
    picture.setDevicePixelRatio(large ? 2.0 : 1.0);
    return picture;
}
}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      // Decoded without QPixmapCache, which would keep the picture for the
      // program's whole life after the splash has gone.
      picture(splashPictureFor(devicePixelRatioF())),
      caption(new QLabel(QStringLiteral("Зареждане..."), this)),
      progressBar(new FlatProgressBar(this)),
      progressCounter(new QLabel(QStringLiteral("0"), this)),
      mainWindowTimer(new QTimer(this)),
      progressTimer(new QTimer(this)),
      revealTimer(new QTimer(this)),
      closeTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("Form2"));
    // Shown nowhere on an X desktop, yet a screen reader reads it and a Wayland shell lists it.
    setWindowTitle(QStringLiteral("Нумира"));
    setAccessibleName(QStringLiteral("Нумира"));
    setFixedSize(twips::size(6390, 4260));
    setFocusPolicy(Qt::NoFocus);

    caption->setObjectName(QStringLiteral("Label1"));
    caption->setGeometry(twips::rect(240, 3480, 1455, 255));
    // The calculator's own font and size, which fit the box whatever the desktop's font.
    caption->setFont(designed::font());
    QPalette ink = caption->palette();
    ink.setColor(QPalette::WindowText, QColor(captionInk));
    caption->setPalette(ink);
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
    // Placed, the window may be on a screen of another pixel ratio than it was made for.
    const qreal ratio = devicePixelRatioF() > 1.0 ? 2.0 : 1.0;
    if (picture.devicePixelRatio() != ratio) {
        picture = splashPictureFor(ratio);
    }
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
