#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
"""Drives the calculator as a screen-reader user would and prints what Orca spoke for each
step, read from Orca's debug file. Run by scripts/hear_with_orca.sh, which starts the X
server, the accessibility bus, the speech server and Orca.

hear_with_orca.py PROGRAM QT_VERSION ORCA_DEBUG_FILE
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import screen_reader  # noqa: E402

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'")


class Orca:
    def __init__(self, debug_file):
        self.debug_file = debug_file
        self.read_to = 0

    def size(self):
        try:
            return os.path.getsize(self.debug_file)
        except OSError:
            return 0

    def wait_quiet(self, most_seconds=60):
        """Returns once Orca's debug file has been quiet for quiet_seconds, as a user waits
        for Orca to finish before the next key (a person's tool, not a test: Orca says
        nothing when it is done). A busy Orca skips events older than the newest of their
        kind, so keys pressed faster than it keeps up go unsaid."""
        # NUMIRA_ORCA_QUIET: the seconds of silence taken as done (longer on a busy machine).
        quiet_seconds = float(os.environ.get("NUMIRA_ORCA_QUIET", "3"))
        deadline = time.monotonic() + most_seconds
        last_size, quiet_since = self.size(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            size = self.size()
            if size != last_size:
                last_size, quiet_since = size, time.monotonic()
            elif time.monotonic() - quiet_since >= quiet_seconds:
                return

    def spoken_since_last(self):
        """The lines Orca spoke since the last call."""
        with open(self.debug_file, encoding="utf-8", errors="replace") as log:
            log.seek(self.read_to)
            text = log.read()
            self.read_to = log.tell()
        return [m.group(1) for m in SPOKEN.finditer(text)]


def main():
    program, qt_version, debug_file = sys.argv[1:4]
    orca = Orca(debug_file)
    session = screen_reader.Session(qt_version)
    session.start(program)
    orca.wait_quiet()
    orca.spoken_since_last()

    def step(title, *actions):
        for action in actions:
            action()
            orca.wait_quiet()
        print("== " + title)
        for line in orca.spoken_since_last():
            print("   " + line)

    def click(name):
        return lambda: session.click(name)

    def typed(text):
        return lambda: session.type(text)

    def key(*keys):
        return lambda: session.key(*keys)

    try:
        step("focus on the display", click(screen_reader.DISPLAY_NAME))
        step("1/0 Enter on the display", typed("1/0"), key("Return"))
        step("C", click("Изчистване"))
        step("1/0 by the mouse", click("1"), click("Деление"), click("0"), click("Равно"))
        step("C", click("Изчистване"))
        step("4, sign, square root by the mouse", click("4"), click("Смяна на знака"),
             click("Корен квадратен"))
        step("C, then the display", click("Изчистване"), click(screen_reader.DISPLAY_NAME))
        step("4/2 Enter on the display", typed("4/2"), key("Return"))
        step("Enter again", key("Return"))
        step("M+ by the mouse", click("Запис в паметта"))
        # Orca's "read the status bar" in its desktop layout, Orca 43 to 48: Orca+KP_Enter
        # pressed twice (once says the title).
        step("read the status bar: Insert+KP_Enter twice",
             lambda: screen_reader.xdotool("key", "--delay", "150", "Insert+KP_Enter",
                                           "Insert+KP_Enter"))
    finally:
        session.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
