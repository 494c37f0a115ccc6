// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// Heap in use as the About window, the save dialog (cancelled, and accepted
// with a write) and the colour dialog open and close again and again in the
// real main window, and resident memory before and after "Изчисти" on a tape
// of a million lines. After the first opening, which loads what every later
// one shares, an opening should leave nothing behind.
//   dialog_soak [openings]          default 500; the platform is offscreen
//                                   unless QT_QPA_PLATFORM names another
#include "app/about_window.h"
#include "app/program_environment.h"
#include "bench/resident_memory.h"
#include "storage/settings_file.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <functional>

namespace {

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Everything a closed window leaves to the event loop: deferred deletes,
// queued calls.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Answers the next modal dialog as soon as its event loop runs.
void answerNextDialog(std::function<void(QDialog&)> answer) {
    QTimer::singleShot(0, [answer = std::move(answer)] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            answer(*dialog);
    });
}

// Opens and closes a window `openings` times after one first opening, and
// prints the heap in use it leaves per opening. Returns the growth in bytes.
long long soak(const char* name, int openings, const std::function<void()>& openAndClose) {
    openAndClose();
    settle();
    const std::size_t before = heapInUse();
    for (int i = 0; i < openings; ++i) {
        openAndClose();
        settle();
    }
    const long long grown = static_cast<long long>(heapInUse()) - static_cast<long long>(before);
    std::printf("%-34s %6d openings %+10.1f KiB  %+8.2f KiB an opening  %s\n", name, openings,
                grown / 1024.0, grown / 1024.0 / openings,
                grown < 1024 * 1024 ? "within 1 MiB" : "MORE than 1 MiB");
    return grown;
}

// The offscreen platform says at every dialog that it cannot apply size hints.
void quietSizeHints(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1StringView("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietSizeHints);
    // The save dialog keeps its state in the user's configuration: here, in a
    // folder of the soak's own.
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    keepQtSettingsOffTheDisk();  // as the program does
    QApplication application(argc, argv);
    const int openings = argc > 1 ? std::atoi(argv[1]) : 500;

    auto* window = new MainWindow(SettingsFile(folder.path(), folder.path()));
    window->show();
    settle();
    const QString exportPath = folder.filePath(QStringLiteral("history.TXT"));
    auto* saveKey = window->findChild<QPushButton*>(QStringLiteral("SaveHist"));
    auto* keyColour = window->findChild<QAction*>(QStringLiteral("mnuButtonS"));
    window->findChild<QPushButton*>(QStringLiteral("c7"))->click();
    window->findChild<QPushButton*>(QStringLiteral("cr"))->click();

    std::printf("heap in use (mallinfo2), after one first opening of each\n");
    bool withinGoal = true;
    withinGoal &= soak("About window", openings, [] {
                      AboutWindow* about = AboutWindow::openModal();
                      settle();
                      about->close();
                  }) < 1024 * 1024;
    withinGoal &= soak("save dialog, cancelled", openings, [&] {
                      answerNextDialog([](QDialog& dialog) { dialog.reject(); });
                      saveKey->click();
                  }) < 1024 * 1024;
    withinGoal &= soak("save dialog, written", openings, [&] {
                      answerNextDialog([&](QDialog& dialog) {
                          auto& files = static_cast<QFileDialog&>(dialog);
                          files.selectFile(exportPath);
                          dialog.accept();  // QFileDialog::accept, which checks the name
                      });
                      saveKey->click();
                  }) < 1024 * 1024;
    withinGoal &= soak("colour dialog, cancelled", openings, [&] {
                      answerNextDialog([](QDialog& dialog) { dialog.reject(); });
                      keyColour->trigger();
                  }) < 1024 * 1024;

    // Resident memory: the window as it stands, then with a million lines,
    // then cleared.
    malloc_trim(0);
    const long empty = bench::residentKiB();
    auto* equals = window->findChild<QPushButton*>(QStringLiteral("cr"));
    // Events delivered now and then, as between a user's keys: else Qt's list
    // of posted events grows to hold a call for each "=" and keeps that size.
    for (int presses = 1; window->calculator().tape().count() < 1'000'000; ++presses) {
        equals->click();
        if (presses % 1000 == 0)
            QCoreApplication::processEvents();
    }
    settle();
    const long full = bench::residentKiB();
    window->findChild<QPushButton*>(QStringLiteral("Command17"))->click();
    settle();
    const long cleared = bench::residentKiB();
    std::printf("resident memory, KiB: before %ld, a million lines %ld, cleared %ld (%+ld: %s)\n",
                empty, full, cleared, cleared - empty,
                cleared - empty <= 1024 ? "within 1 MiB" : "MORE than 1 MiB");
    withinGoal &= cleared - empty <= 1024;

    delete window;
    return withinGoal ? 0 : 1;
}
