#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
"""Listens over AT-SPI as a screen reader does while bench/follow_memory walks the tape:
every line that is selected or takes the focus is read by its name, as a screen reader
reads what it is told of. Lines gone before they could be read are counted.

screen_reader_listener.py READY_FILE HEARD_FILE PACE_FIFO

Makes READY_FILE once its listeners are registered, and HEARD_FILE (with what was heard)
once a list item takes the focus, which follow_memory makes happen after its walk; writes a
byte into PACE_FIFO for each selected line it has read, by which follow_memory keeps its
walk a little ahead of it. Runs until it is stopped.
"""
import sys

import pyatspi
from gi.repository import GLib

ready_file, heard_file, pace_fifo = sys.argv[1:4]
pace = []  # the FIFO, opened once follow_memory reads it
heard = {"selected": 0, "focused": 0, "gone": 0}
reasons = {}


def read(event, kind):
    try:
        if event.detail1 != 1 or event.source is None:
            return
        event.source.name  # noqa: B018 - asked of the program, as a screen reader asks
        heard[kind] += 1
        if kind == "focused" and event.source.getRole() == pyatspi.ROLE_LIST_ITEM:
            with open(heard_file, "w", encoding="utf-8") as out:
                out.write("heard: selected %(selected)d focused %(focused)d gone %(gone)d\n" % heard)
                for reason, count in sorted(reasons.items()):
                    out.write("gone: %d: %s\n" % (count, reason))
    except GLib.Error as error:
        heard["gone"] += 1
        reason = error.message.split(":")[0]
        reasons[reason] = reasons.get(reason, 0) + 1
    if kind == "selected" and event.detail1 == 1:
        if not pace:
            pace.append(open(pace_fifo, "wb", buffering=0))  # noqa: SIM115 - open until the end
        pace[0].write(b".")


pyatspi.Registry.registerEventListener(lambda e: read(e, "selected"),
                                       "object:state-changed:selected")
pyatspi.Registry.registerEventListener(lambda e: read(e, "focused"),
                                       "object:state-changed:focused")
with open(ready_file, "w", encoding="utf-8"):
    pass
pyatspi.Registry.start()
