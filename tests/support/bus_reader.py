#!/usr/bin/python3
"""A screen reader's side of the real accessibility bus, for the tests.

Run from another process than the program: bus_reader.py WAIT_MS APPLICATION.
It waits for the AT-SPI bus on the session bus it is given, says "ready",
then answers one line for each line it reads, tab-separated:

  wait WINDOW STEP...      "found", once the node the steps lead to is there
  children WINDOW STEP...  "children" and the node's children as role=name
  press WINDOW STEP...     "pressed", after the node's press action ran

WINDOW is the name of one of APPLICATION's windows; each STEP is role=name
(AT-SPI's role name, as "popup menu=Extras") of a direct child of the node
before it. What is not there yet is looked for again until WAIT_MS has gone;
then the answer is "missing" with the tree under the window as far as it was
read. Nothing is cached: every look asks the program again.
"""
import sys
import time

import dbus

WAIT_S = int(sys.argv[1]) / 1000.0
APPLICATION = sys.argv[2]
# Between two looks at a tree that is not there yet: a poll, not a wait for time.
POLL_S = 0.05


def say(*fields):
    print("\t".join(fields), flush=True)


def until(look):
    end = time.monotonic() + WAIT_S
    while True:
        found = look()
        if found is not None or time.monotonic() >= end:
            return found
        time.sleep(POLL_S)


# The program asks the session bus for the AT-SPI bus's address at its start:
# the launcher must own its name first.
session = dbus.SessionBus()
if not until(lambda: True if session.name_has_owner("org.a11y.Bus") else None):
    say("no-bus")
    sys.exit(1)

import pyatspi  # noqa: E402 (it connects to the bus on import)
from gi.repository import Atspi  # noqa: E402 (pyatspi chose its version)


def fresh(node):
    node.set_cache_mask(Atspi.Cache.NONE)
    node.clear_cache()
    return node


def children(node):
    result = []
    try:
        for i in range(fresh(node).childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                result.append(fresh(child))
    except Exception:  # a node that went away while read: looked for again
        return []
    return result


def label(node):
    try:
        return "%s=%s" % (node.getRoleName(), node.name or "")
    except Exception:
        return "?"


def window(name):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.name == APPLICATION:
            for child in children(app):
                if child.name == name:
                    return child
    return None


def node_at(window_name, steps):
    node = window(window_name)
    for step in steps:
        if node is None:
            return None
        node = next((c for c in children(node) if label(c) == step), None)
    return node


def dump(node, depth=0, out=None):
    out = [] if out is None else out
    if node is None or depth > 6:
        return out
    out.append("  " * depth + label(node))
    for child in children(node):
        dump(child, depth + 1, out)
    return out


def press(node):
    actions = node.queryAction()
    names = [actions.getName(i).lower() for i in range(actions.nActions)]
    index = names.index("press") if "press" in names else 0
    return actions.doAction(index)


say("ready")
for line in sys.stdin:
    fields = line.rstrip("\n").split("\t")
    command, window_name, steps = fields[0], fields[1], fields[2:]
    node = until(lambda: node_at(window_name, steps))
    if node is None:
        say("missing", *(dump(window(window_name)) or ["no window " + window_name]))
    elif command == "wait":
        say("found")
    elif command == "children":
        say("children", *[label(c) for c in children(node)])
    elif command == "press":
        say("pressed" if press(node) else "refused")
    else:
        say("unknown", command)
