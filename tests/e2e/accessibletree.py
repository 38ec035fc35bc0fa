# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the program's accessibility tree through AT-SPI, as a screen reader does.

accessibletree.py dump
    prints every application's tree: role, name, description, states.
accessibletree.py find ROLE NAME [--state STATE] [WORD...]
    succeeds when a node of ROLE named NAME (with STATE) exists whose
    description holds every WORD.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

STATES = ("focused", "focusable", "showing", "checked", "enabled")


def states(node):
    state_set = node.get_state_set()
    return [name for name in STATES if state_set.contains(getattr(Atspi.StateType, name.upper()))]


def walk(node, depth=0):
    yield node, depth
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from walk(child, depth + 1)


def nodes():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None:
            yield from walk(application)


def dump():
    for node, depth in nodes():
        description = node.get_description().replace("\n", "\\n")
        print(f"{'  ' * depth}[{node.get_role_name()}] {node.get_name()!r}"
              f" ({description}) {' '.join(states(node))}".rstrip())
    return 0


def find(role, name, arguments):
    state = None
    if arguments[:1] == ["--state"]:
        state, arguments = arguments[1], arguments[2:]
    for node, _ in nodes():
        if node.get_role_name() != role or node.get_name() != name:
            continue
        if state and state not in states(node):
            continue
        if all(word in node.get_description() for word in arguments):
            return 0
    return 1


def main(argv):
    try:
        if argv[1:] == ["dump"]:
            return dump()
        if len(argv) >= 4 and argv[1] == "find":
            return find(argv[2], argv[3], argv[4:])
    except gi.repository.GLib.Error as error:
        # A node gone while it was read: the caller asks again.
        print(error, file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
