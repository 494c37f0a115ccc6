#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
"""Listens over AT-SPI as a screen reader does while bench/follow_memory walks the tape:
every line that is selected or takes the focus is read by its name, as a screen reader
reads what it is told of. Lines gone before they could be read are counted.

screen_reader_listener.py READY_FILE HEARD_FILE

Makes READY_FILE once its listeners are registered, and HEARD_FILE (with what was heard)
once a list item takes the focus, which follow_memory makes happen after its walk. Runs
until it is stopped.
"""
import sys

import pyatspi
from gi.repository import GLib

ready_file, heard_file = sys.argv[1:3]
heard = {"selected": 0, "focused": 0, "gone": 0}


def read(event, kind):
    try:
        if event.detail1 != 1 or event.source is None:
            return
        event.source.name  # noqa: B018 - asked of the program, as a screen reader asks
        heard[kind] += 1
        if kind == "focused" and event.source.getRole() == pyatspi.ROLE_LIST_ITEM:
            with open(heard_file, "w", encoding="utf-8") as out:
                out.write("selected %(selected)d focused %(focused)d gone %(gone)d\n" % heard)
    except GLib.Error:
        heard["gone"] += 1


pyatspi.Registry.registerEventListener(lambda e: read(e, "selected"),
                                       "object:state-changed:selected")
pyatspi.Registry.registerEventListener(lambda e: read(e, "focused"),
                                       "object:state-changed:focused")
with open(ready_file, "w", encoding="utf-8"):
    pass
pyatspi.Registry.start()
