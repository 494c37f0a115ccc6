#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
"""Reads the running calculator through AT-SPI, as a screen reader would.

read_tape.py read SECONDS
  waits up to SECONDS for the program to appear on the accessibility bus and
  prints one line per finding, each "what: value":
    tape: the names of the history tape's items, joined by " | "
    selected: the names of the selected items of the tape
    check box: the check box's name
read_tape.py listen SECONDS LINE
  prints "listening" once it hears the bus, then "selected: NAME" for each
  item that the program announces as selected, until it has heard LINE
  selected or SECONDS have passed.
read_tape.py heard SECONDS
  prints "listening", then until SECONDS have passed, one line per event:
    "announced: TEXT" for each announcement (an AT-SPI announcement, or a
    notification that shows), "focused: ROLE: NAME" for each control or tape
    line that takes the focus, "renamed: ROLE: NAME" for each name change of
    the focused control.
read_tape.py where SECONDS NAME
  prints the screen point "X Y" at the middle of the control named NAME.
read_tape.py edits SECONDS
  prints "listening", then "removed: TEXT" for each text the program announces
  as taken out of a text field, "display: TEXT" for the field's text after it,
  and "focused: NAME" for each tape line announced as taking the focus, until
  SECONDS have passed.
"""
import sys
import time

import pyatspi

TAPE_NAME = "История на пресмятането"


def find(node, predicate, depth=0):
    if node is None or depth > 12:
        return None
    if predicate(node):
        return node
    # The tape's lines are leaves; the search need not walk into the list.
    if node.getRole() == pyatspi.ROLE_LIST:
        return None
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), predicate, depth + 1)
        if found is not None:
            return found
    return None


def calculator():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "numira":
            return app
    return None


def listen(seconds, awaited):
    def heard(event):
        if event.detail1 != 1 or event.source is None:
            return
        if event.source.getRole() != pyatspi.ROLE_LIST_ITEM:
            return
        print("selected: " + event.source.name, flush=True)
        if event.source.name == awaited:
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:selected")
    return listen_for(seconds)


def edits(seconds):
    def removed(event):
        if event.source is None:
            return
        print("removed: " + str(event.any_data), flush=True)
        text = event.source.queryText()
        print("display: " + text.getText(0, text.characterCount), flush=True)

    def focused(event):
        if event.detail1 != 1 or event.source is None:
            return
        if event.source.getRole() == pyatspi.ROLE_LIST_ITEM:
            print("focused: " + event.source.name, flush=True)

    pyatspi.Registry.registerEventListener(removed, "object:text-changed:delete")
    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    return listen_for(seconds)


def listen_for(seconds):
    """Runs the bus's event loop for seconds, once the caller's listeners are registered;
    "listening" tells the test script it may start pressing keys."""
    from gi.repository import GLib

    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()
    return 0


def fresh_name(node):
    # The bus keeps names it has seen; a name read late must be read anew.
    try:
        node.clear_cache()
    except AttributeError:
        pass
    return node.name


def heard(seconds):
    focus = {"node": None}

    def announced(event):
        print("announced: " + str(event.any_data), flush=True)

    def shown(event):
        if event.detail1 == 1 and event.source is not None and \
                event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            print("announced: " + fresh_name(event.source), flush=True)

    def focused(event):
        if event.detail1 != 1 or event.source is None:
            return
        focus["node"] = event.source
        print("focused: %s: %s" % (event.source.getRoleName(), event.source.name), flush=True)

    def renamed(event):
        if event.source is not None and event.source == focus["node"]:
            print("renamed: %s: %s" % (event.source.getRoleName(), fresh_name(event.source)),
                  flush=True)

    # Known to the bus from at-spi2-core 2.50 on; an older registry refuses it.
    try:
        pyatspi.Registry.registerEventListener(announced, "object:announcement")
    except Exception:  # noqa: BLE001 - any refusal means the bus has no such event
        pass
    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(renamed, "object:property-change:accessible-name")
    return listen_for(seconds)


def where(seconds, name):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        app = calculator()
        control = find(app, lambda n: n.name == name and n.getRole() != pyatspi.ROLE_LIST_ITEM)
        if control is not None:
            box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(box.x + box.width // 2, box.y + box.height // 2)
            return 0
        time.sleep(0.2)
    print("no control named " + name)
    return 1


def read(seconds):
    deadline = time.monotonic() + seconds
    tape = box = None
    while time.monotonic() < deadline:
        app = calculator()
        if app is not None:
            tape = find(app, lambda n: n.getRole() == pyatspi.ROLE_LIST and n.name == TAPE_NAME)
            box = find(app, lambda n: n.getRole() == pyatspi.ROLE_CHECK_BOX)
            if tape is not None and box is not None:
                break
        time.sleep(0.2)
    if tape is None or box is None:
        print("the calculator's tape or check box is not on the accessibility bus")
        return 1

    items = [tape.getChildAtIndex(i) for i in range(tape.childCount)]
    print("tape: " + " | ".join(item.name for item in items))
    selected = [item.name for item in items if item.getState().contains(pyatspi.STATE_SELECTED)]
    print("selected: " + " | ".join(selected))
    print("check box: " + box.name)
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "listen":
        sys.exit(listen(float(sys.argv[2]), sys.argv[3]))
    if sys.argv[1] == "where":
        sys.exit(where(float(sys.argv[2]), sys.argv[3]))
    if sys.argv[1] == "heard":
        sys.exit(heard(float(sys.argv[2])))
    if sys.argv[1] == "edits":
        sys.exit(edits(float(sys.argv[2])))
    sys.exit(read(float(sys.argv[2])))
