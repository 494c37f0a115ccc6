#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
"""Listens to the running calculator over AT-SPI as a screen reader would, while it is
driven by mouse and keyboard as a user drives it.

screen_reader.py SCENARIO PROGRAM QT_VERSION

Run under a real X server and a private D-Bus session with Qt's AT-SPI bridge on
(tests/e2e/screen_reader.sh sets them up). The listeners are registered before the
program starts, so that the program knows of them from its first event; every event
heard is recorded as one line ("announced: 5", "focused: push button: Равно", ...).
Each step waits on a condition with a deadline, never on a fixed time; controls are
found by their accessible names. A step that fails prints what was heard, and where
the step began.

SCENARIO
  tape           the tape follows a calculation, is read back, Ctrl+C copies the
                 display, Backspace is heard as a deletion, the tape tells its line
  announcements  results, the memory, the decimal mode, a copy and a failed operation
                 announced once each; the tape's focus in order; the status bar's panels
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DISPLAY_NAME = "Екран на калкулатора"
TAPE_NAME = "История на пресмятането"
STATUS_BAR_NAME = "Лента на състоянието"
NO_RESULT = "Няма резултат"
STEP_SECONDS = 30


class StepFailed(Exception):
    pass


def fresh_name(node):
    # The bus keeps names it has seen; a name read late must be read anew.
    try:
        node.clear_cache()
    except AttributeError:
        pass
    return node.name


class Listener:
    """Every event the calculator sends, as lines, in the order heard."""

    def __init__(self):
        self.lines = []
        self.step_start = 0  # the first line of the running step
        self.focus = None

    def hear(self, line):
        self.lines.append(line)

    def register(self):
        registry = pyatspi.Registry
        for name in ("announced", "shown", "focused", "renamed", "selected", "removed"):
            setattr(self, name, self.tolerant(getattr(self, name)))
        # Known to the bus from at-spi2-core 2.50 on; an older registry refuses it.
        try:
            registry.registerEventListener(self.announced, "object:announcement")
        except Exception:  # noqa: BLE001 - any refusal means the bus has no such event
            pass
        registry.registerEventListener(self.shown, "object:state-changed:showing")
        registry.registerEventListener(self.focused, "object:state-changed:focused")
        registry.registerEventListener(self.renamed, "object:property-change:accessible-name")
        registry.registerEventListener(self.selected, "object:state-changed:selected")
        registry.registerEventListener(self.removed, "object:text-changed:delete")

    def tolerant(self, listener):
        """listener, which hears an object gone before it could be read as "gone: ..."."""
        def hear(event):
            try:
                listener(event)
            except GLib.Error as error:
                self.hear("gone: %s %s" % (event.type, error.message))
        return hear

    def announced(self, event):
        self.hear("announced: " + str(event.any_data))

    # Before Qt 6.8 the program announces by showing a notification.
    def shown(self, event):
        if event.detail1 == 1 and event.source is not None and \
                event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            self.hear("announced: " + fresh_name(event.source))

    def focused(self, event):
        if event.detail1 != 1 or event.source is None:
            return
        self.focus = event.source
        self.hear("focused: %s: %s" % (event.source.getRoleName(), event.source.name))

    def renamed(self, event):
        if event.source is not None and event.source == self.focus:
            self.hear("renamed: %s: %s" % (event.source.getRoleName(), fresh_name(event.source)))

    def selected(self, event):
        if event.detail1 == 1 and event.source is not None and \
                event.source.getRole() == pyatspi.ROLE_LIST_ITEM:
            self.hear("selected: " + event.source.name)

    def removed(self, event):
        if event.source is None:
            return
        self.hear("removed: " + str(event.any_data))
        text = event.source.queryText()
        self.hear("text: " + text.getText(0, text.characterCount))

    def report(self, message):
        """message, then every line heard, the running step's marked."""
        out = [message, "heard (the step began at >>):"]
        for i, line in enumerate(self.lines):
            out.append(("  >> " if i == self.step_start else "     ") + line)
        if self.step_start >= len(self.lines):
            out.append("  >> (nothing since)")
        return "\n".join(out)


def wait_until(condition, seconds, what, listener, poll_ms=None):
    """Runs the bus's events until condition() holds, and gives its value; fails after
    seconds. A condition on the accessibility tree or the clipboard rather than on heard
    events is looked at every poll_ms as well."""
    context = GLib.MainContext.default()
    timed_out = []

    def give_up():
        timed_out.append(True)
        return False  # the source ends with it

    timer = GLib.timeout_add(int(seconds * 1000), give_up)
    ticker = GLib.timeout_add(poll_ms, lambda: True) if poll_ms else None
    try:
        while True:
            result = condition()
            if result:
                return result
            if timed_out:
                raise StepFailed(listener.report("gave up waiting for " + what))
            context.iteration(True)
    finally:
        if not timed_out:
            GLib.source_remove(timer)
        if ticker is not None:
            GLib.source_remove(ticker)


class Session:
    def __init__(self, qt_version):
        self.listener = Listener()
        self.process = None
        self.window = None
        self.last_step = (0, [])
        # Qt 6.8 hands announcements to the bus; before it the program shows a
        # notification instead, and Orca 43 speaks a result written into the focused
        # display itself, so there such a result is not announced again.
        self.announces_everywhere = tuple(int(p) for p in qt_version.split(".")[:2]) >= (6, 8)

    def start(self, program):
        """Starts the program once every listener is registered, and waits for its window."""
        self.listener.register()
        env = dict(os.environ, LC_NUMERIC="bg_BG.UTF-8")
        self.process = subprocess.Popen([program], env=env)
        self.window = wait_until(self.main_window, 20, "the main window on the bus",
                                 self.listener, poll_ms=100)

    def close(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    # The tree

    def main_window(self):
        try:
            return self.showing_main_window()
        except GLib.Error:
            return None  # the splash, gone while it was looked at

    def showing_main_window(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != "numira":
                continue
            for j in range(app.childCount):
                frame = app.getChildAtIndex(j)
                if frame is not None and frame.name == "Нумира" and \
                        frame.getRole() == pyatspi.ROLE_FRAME and \
                        frame.getState().contains(pyatspi.STATE_SHOWING):
                    return frame
        return None

    def find(self, predicate, node=None, depth=0):
        node = self.window if node is None else node
        if node is None or depth > 12:
            return None
        if predicate(node):
            return node
        # The tape's lines are leaves; the search need not walk into the list.
        if node.getRole() == pyatspi.ROLE_LIST:
            return None
        for i in range(node.childCount):
            found = self.find(predicate, node.getChildAtIndex(i), depth + 1)
            if found is not None:
                return found
        return None

    def control(self, name):
        found = self.find(lambda n: n.name == name and n.getRole() != pyatspi.ROLE_LIST_ITEM)
        if found is None:
            raise StepFailed(self.listener.report("no control named " + name))
        return found

    # The user's hands

    def click(self, name):
        box = self.control(name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                "click", "1")

    def type(self, text):
        xdotool("type", "--delay", "50", text)

    def key(self, *keys):
        xdotool("key", *keys)

    # What was heard

    def begin_step(self):
        self.listener.step_start = len(self.listener.lines)

    def await_line(self, line, seconds=STEP_SECONDS, matches=None, what=None):
        """Waits until line is heard in the running step (or a line that matches() holds
        for); the lines up to it, which the step then ends with, are returned, and the
        next step begins after it."""
        listener = self.listener
        matches = matches or (lambda heard_line: heard_line == line)

        def heard():
            tail = listener.lines[listener.step_start:]
            at = next((i for i, heard_line in enumerate(tail) if matches(heard_line)), None)
            return at is not None and tail[:at + 1]

        step = wait_until(heard, seconds, what or "'%s'" % line, listener)
        self.last_step = (listener.step_start, step)
        listener.step_start += len(step)
        return step

    def await_focus(self, name):
        """Waits until the control named name takes the focus, whatever its role is called
        (a push button is "push button" to at-spi2-core 2.46, "button" to 2.56)."""
        return self.await_line(None, matches=lambda line: line.startswith("focused: ") and
                               line.endswith(": " + name),
                               what="the focus on '%s'" % name)

    def expect_times(self, step, line, times):
        count = step.count(line)
        if count != times:
            start = self.last_step[0]
            self.listener.step_start = start
            raise StepFailed(self.listener.report(
                "expected '%s' %d time(s) in the step, heard it %d time(s)" % (line, times, count)))


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def expect(condition, message, listener):
    if not condition:
        raise StepFailed(listener.report(message))


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                            text=True, timeout=2)
    return result.stdout if result.returncode == 0 else None


def tape_scenario(s):
    listener = s.listener
    # A screen reader listens while the user calculates: the selection that walks
    # down the tape is announced line by line.
    s.begin_step()
    s.click(DISPLAY_NAME)
    s.type("2+3")
    s.key("Return")
    s.await_line("selected: 5")

    # Read back as a screen reader reads the tape and the check box.
    tape = s.find(lambda n: n.getRole() == pyatspi.ROLE_LIST and n.name == TAPE_NAME)
    expect(tape is not None, "no tape named " + TAPE_NAME, listener)
    items = [tape.getChildAtIndex(i) for i in range(tape.childCount)]
    names = [item.name for item in items]
    expect(names == ["2", "+", "3", "=", "5"], "the tape reads %r" % names, listener)
    selected = [item.name for item in items if item.getState().contains(pyatspi.STATE_SELECTED)]
    expect(selected == ["5"], "the tape's selection reads %r" % selected, listener)
    box = s.find(lambda n: n.getRole() == pyatspi.ROLE_CHECK_BOX)
    expect(box is not None and box.name == "дес. запетая",
           "the check box reads %r" % (box and box.name), listener)

    # The display holds no chosen text: Ctrl+C copies all of it.
    s.key("ctrl+c")
    copied = wait_until(lambda: clipboard() == "5" and "5", 10, "5 on the clipboard", listener,
                        poll_ms=100)
    expect(copied == "5", "the clipboard holds %r" % copied, listener)

    # Backspace is heard as a text field's: what it took away, and the text left.
    s.begin_step()
    s.type("+342")
    s.key("BackSpace")
    s.await_line("removed: 2")
    s.await_line("text: 34")

    # Tabbing back into the tape is heard as its current line.
    s.key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    wait_until(lambda: any(line.startswith("focused: list item: ")
                           for line in listener.lines[listener.step_start:]),
               STEP_SECONDS, "the tape's current line focused", listener)


def announcements_scenario(s):
    listener = s.listener
    everywhere = 1 if s.announces_everywhere else 0

    # On the display: Enter. Then M+ with the mouse, whose announcement closes the step.
    s.begin_step()
    s.click(DISPLAY_NAME)
    s.await_line("focused: text: " + DISPLAY_NAME)
    s.type("2+3")
    s.key("Return")
    s.click("Запис в паметта")
    step = s.await_line("announced: Памет: 5")
    s.expect_times(step, "announced: 5", everywhere)
    s.expect_times(step, "announced: Памет: 5", 1)

    # The focus on a key: the keys typed, "=" clicked.
    s.click("Изчистване")
    s.type("7*2")
    s.click("Равно")
    s.expect_times(s.await_line("announced: 14"), "announced: 14", 1)

    s.click("Извеждане на паметта")
    s.expect_times(s.await_line("announced: 5"), "announced: 5", 1)
    s.click("Изтриване на паметта")
    step = s.await_line("announced: Памет: Празна")
    s.expect_times(step, "announced: Памет: Празна", 1)

    # The check box: Qt 6.8 renames the focused box, which Orca 48 speaks; before
    # it the new caption is announced.
    s.click("дес. запетая")
    if s.announces_everywhere:
        s.expect_times(s.await_line("renamed: check box: дес. точка"), "announced: дес. точка", 0)
        s.key("space")
        s.expect_times(s.await_line("renamed: check box: дес. запетая"),
                       "announced: дес. запетая", 0)
    else:
        s.await_line("announced: дес. точка")
        s.key("space")
        s.await_line("announced: дес. запетая")

    s.click(DISPLAY_NAME)
    s.await_line("focused: text: " + DISPLAY_NAME)
    s.key("ctrl+c")
    s.await_line("announced: Копирано: 5")

    # Back from the display into the tape: Back, the export key, the tape's clear
    # key, the tape. Its current line is the newest, and is told after the list.
    s.key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    step = s.await_line("focused: list item: 14")
    expect(step[-2:-1] == ["focused: list: " + TAPE_NAME],
           "expected the tape's focus right before its current line's", listener)
    expect(not any(line.startswith("announced: ") for line in step),
           "announced while tabbing", listener)

    # Each step below ends with a click of C: its focus, heard after everything the
    # step's keys made the program say, closes the step.
    def closed_by_clear():
        s.click("Изчистване")
        return s.await_focus("Изчистване")

    # A result equal to what the display shows (4 / 2 = on a display that shows 2)
    # leaves the focused display's text as it was: it is announced, on every Qt.
    closed_by_clear()
    s.click(DISPLAY_NAME)
    s.await_line("focused: text: " + DISPLAY_NAME)
    s.type("4/2")
    s.key("Return")
    step = closed_by_clear()
    s.expect_times(step, "announced: 2", 1)

    # A failed operation leaves the display as it was and is said as no result, once.
    s.click(DISPLAY_NAME)
    s.await_line("focused: text: " + DISPLAY_NAME)
    s.type("1/0")
    s.key("Return")
    step = closed_by_clear()
    s.expect_times(step, "announced: " + NO_RESULT, 1)
    s.expect_times(step, "announced: 0", 0)

    for name in ("1", "Деление", "0", "Равно"):
        s.click(name)
    step = closed_by_clear()
    s.expect_times(step, "announced: " + NO_RESULT, 1)
    s.expect_times(step, "announced: 0", 0)

    for name in ("4", "Смяна на знака", "Корен квадратен"):
        s.click(name)
    step = closed_by_clear()
    s.expect_times(step, "announced: -4", 1)
    s.expect_times(step, "announced: " + NO_RESULT, 1)

    # "Read the status bar" reads the bar's own children: the panels, by their texts.
    bar = s.find(lambda n: n.getRole() == pyatspi.ROLE_STATUS_BAR)
    expect(bar is not None, "no status bar", listener)
    expect(bar.name == STATUS_BAR_NAME, "the status bar is named %r" % bar.name, listener)
    panels = [fresh_name(bar.getChildAtIndex(i)) for i in range(bar.childCount)]
    expect(panels[:2] == ["Памет: Празна", "десетична запетая "],
           "the status bar's own children read %r" % panels, listener)


def main():
    scenario, program, qt_version = sys.argv[1:4]
    run = {"tape": tape_scenario, "announcements": announcements_scenario}[scenario]
    session = Session(qt_version)
    try:
        session.start(program)
        run(session)
    except StepFailed as failure:
        print(failure, flush=True)
        return 1
    finally:
        session.close()
    print("heard:")
    for line in session.listener.lines:
        print("  " + line)
    print("the %s scenario passed" % scenario, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
