// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// The real main window, on a real display, as its tape follows a long run of new lines:
// "=" pressed until the tape has that many new lines, then the follow timer ticked by hand,
// a line a tick, each tick's painting and accessibility events delivered, until the selection
// rests on the newest line. Prints the resident memory (VmRSS) before the walk and after it,
// each read once the program has been idle for two seconds.
//   follow_memory <lines> <heard-file> [<pace-fifo>]
// With a pace FIFO, the listener writes a byte there for each selected line it has read, and
// the walk keeps at most 128 lines ahead of it: a screen reader some two seconds behind the
// follow timer, not a flood of events that no timer makes and no listener keeps up with.
// With Qt's accessibility bridge on, the walk ends with the tape taking the keyboard focus;
// the memory is read once a listener (bench/screen_reader_listener.py) has heard the tape's
// line take it, and so everything sent before it, and says so by making <heard-file>. With
// the bridge off nothing listens, and the memory is read at once.
// bench/screen_reader_memory.sh runs it with and without the bridge and compares.
#include "bench/resident_memory.h"
#include "storage/settings_file.h"
#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// One turn of the event loop as the program's own loop turns it: processEvents() alone,
// outside exec(), leaves the objects deleted later (a finished animation of the window's
// layout, for one) for ever.
void turn(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents, int waitMs = 0) {
    QCoreApplication::processEvents(flags, waitMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until done() holds or the deadline passes; tells which.
template <typename Done>
bool runUntil(Done done, int seconds) {
    const QDeadlineTimer deadline(std::chrono::seconds{seconds});
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        turn(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// Two seconds of the event loop with nothing to do, as the program spends them at rest: long
// enough for what it does once idle again.
void idle() {
    const QDeadlineTimer rest(std::chrono::seconds{2});
    while (!rest.hasExpired())
        turn(QEventLoop::WaitForMoreEvents, 100);
}

// The lines the listener has read so far, from its FIFO.
class Pace {
public:
    explicit Pace(const char* fifo) : fd(fifo ? ::open(fifo, O_RDONLY | O_NONBLOCK) : -1) {}
    ~Pace() {
        if (fd >= 0)
            ::close(fd);
    }
    Pace(const Pace&) = delete;
    Pace& operator=(const Pace&) = delete;

    bool paced() const { return fd >= 0; }
    long heard() {
        char bytes[4096];
        for (ssize_t got; (got = ::read(fd, bytes, sizeof bytes)) > 0;)
            read += got;
        return read;
    }

private:
    int fd;
    long read = 0;
};

constexpr long ahead = 128;

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: follow_memory <lines> <heard-file> [<pace-fifo>]\n");
        return 2;
    }
    Pace pace(argc == 4 ? argv[3] : nullptr);
    const long lines = std::strtol(argv[1], nullptr, 10);
    const QString heardFile = QString::fromLocal8Bit(argv[2]);

    const QTemporaryDir folder;
    MainWindow window(SettingsFile(folder.path(), folder.path()));
    window.show();
    window.activateWindow();
    if (!runUntil([&] { return window.isActiveWindow(); }, 20)) {
        std::fprintf(stderr, "follow_memory: the window never became active\n");
        return 1;
    }
    // The bridge comes up once the accessibility bus has answered.
    const bool bridge = runUntil([] { return QAccessible::isActive(); }, 5);

    auto* timer = window.findChild<QTimer*>(u"Timer1"_s);
    auto* equals = window.findChild<QPushButton*>(u"cr"_s);
    auto* tape = window.findChild<QAbstractItemView*>(u"List1"_s);
    window.findChild<QPushButton*>(u"c1"_s)->click();
    equals->click();
    runUntil([&] { return window.calculator().tape().isSettled(); }, 20);
    const std::size_t start = window.calculator().tape().count();
    // Each "=" delivered as a typed key is: its painting and its accessibility events handled
    // before the next.
    while (window.calculator().tape().count() < start + static_cast<std::size_t>(lines)) {
        equals->click();
        timer->stop();
        turn();
    }
    idle();
    const long before = bench::residentKiB();

    const long heardBefore = pace.paced() ? pace.heard() : 0;
    for (long ticks = 1; !window.calculator().tape().isSettled(); ++ticks) {
        QMetaObject::invokeMethod(timer, "timeout");
        turn();
        if (bridge && pace.paced() &&
            !runUntil([&] { return ticks - (pace.heard() - heardBefore) <= ahead; }, 60)) {
            std::fprintf(stderr, "follow_memory: the listener stopped reading lines\n");
            return 1;
        }
    }
    timer->stop();

    if (bridge) {
        tape->setFocus(Qt::TabFocusReason);
        if (!runUntil([&] { return QFile::exists(heardFile); }, 600)) {
            std::fprintf(stderr, "follow_memory: the listener never heard the tape's focus\n");
            return 1;
        }
    }
    idle();
    std::printf("bridge %s lines %zu followed %zu resident_before_kib %ld resident_after_kib %ld\n",
                bridge ? "on" : "off", window.calculator().tape().count(),
                window.calculator().tape().count() - start, before, bench::residentKiB());
    return 0;
}
