#!/usr/bin/env python3
"""Runs Geomka natively on Wayland under a compositor that offers no seat (Weston's headless
back-end: no keyboard, pointer or touch), the way a screen reader or a remote user without a
keyboard device meets it, through the accessibility bus alone: the segment-length command is
started with its button's "Press" action, each of its four input dialogs shows with its text field,
which takes its number through its editable text and closes with its default button's
"Press"; the message box shows the length and closes the same way, and the command runs a second
time from the button's "SetFocus" and "Press". Geomka stays alive throughout: a text field drawing
its cursor on such a compositor must not end it. The program's own record of the Wayland protocol
shows that the compositor offered text input but no seat, so that the run is the one meant.
Nothing can ask a window of a seatless compositor to close (no key, no title bar's close box): the
test ends Geomka with SIGTERM and checks that this, not a crash, ended it.

Usage: tests/desktop/session.sh --weston-headless seatless_wayland.py PATH_TO_GEOMKA
"""
import os
import re
import signal
import sys

import pyatspi

from desktop import (GEOMETRY, as_shown, fail, filled, find, has_state, running_with_protocol_log, shown,
                     wait_for, walk, window_named)

TITLE = GEOMETRY["title"]
LENGTH = GEOMETRY["buttons"][3]  # Button4
SEGMENT = {"A": (0, 0), "B": (3, 4)}
EXPECTED = as_shown(filled(GEOMETRY["messages"]["length"], 5))


def do(node, action):
    """Carries out the node's action of this name ("Press", "SetFocus") as a screen reader does."""
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        fail("%r offers the actions %r, not %r" % (node.name, names, action))
    actions.doAction(names.index(action))


def main():
    geomka = sys.argv[1]
    log = os.path.join(os.environ["TMPDIR"], "geomka-seatless.log")
    with running_with_protocol_log(geomka, log) as program:
        def alive(what, find_it):
            """What find_it returns once it returns something; fails at once when Geomka has ended."""
            def look():
                if program.poll() is not None:
                    fail("Geomka ended (exit status %d) while waiting for %s; its output: %s"
                         % (program.returncode, what, log))
                return find_it()
            return wait_for(what, look)

        app = alive("Geomka on the accessibility bus", lambda: next(
            (a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.get_process_id() == program.pid), None))
        form = alive("the window %r" % TITLE, lambda: window_named(app, TITLE))
        button = alive("the button %r" % LENGTH, lambda: find(form, pyatspi.ROLE_PUSH_BUTTON, LENGTH))
        for run, actions in enumerate([["Press"], ["SetFocus", "Press"]], start=1):
            for action in actions:
                do(button, action)
            for name in GEOMETRY["dialogs"]["segment"]:  # "X of B", "Y of B", "Y of A", "X of A"
                caption, words = GEOMETRY["prompts"][name], name.split()
                x, y = SEGMENT[words[-1]]
                where = "run %d, the dialog %r" % (run, caption)
                dialog = alive(where, lambda: window_named(app, caption, pyatspi.ROLE_DIALOG))
                field = alive(where + ": its text field", lambda: next(
                    (n for n in walk(dialog) if n.getRole() == pyatspi.ROLE_TEXT and shown(n)), None))
                field.queryEditableText().setTextContents(str(x if words[-3] == "X" else y))
                ok = alive(where + ": its default button", lambda: next(
                    (n for n in walk(dialog) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                     and has_state(n, pyatspi.STATE_IS_DEFAULT)), None))
                do(ok, "Press")
                alive(where + " closed", lambda: True if window_named(app, caption, pyatspi.ROLE_DIALOG) is None
                      else None)
            box = alive("run %d, the message box" % run, lambda: window_named(
                app, GEOMETRY["message title"], pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT))
            texts = [n.name for n in walk(box) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
            if EXPECTED not in texts:
                fail("run %d: the message box reads %r, not %r" % (run, texts, EXPECTED))
            do(alive("run %d, the message box's button" % run,
                     lambda: next((n for n in walk(box) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON), None)), "Press")
            alive("run %d, the message box closed" % run, lambda: True if window_named(
                app, GEOMETRY["message title"], pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) is None else None)

        with open(log, encoding="utf-8", errors="replace") as protocol:
            globals_offered = set(re.findall(r'wl_registry@\d+\.global\(\d+, "(\w+)", \d+\)', protocol.read()))
        if "wl_seat" in globals_offered or not any(name.startswith("zwp_text_input_manager") for name in globals_offered):
            fail("the compositor offered %s: the run needs text input without a seat" % sorted(globals_offered))
        program.send_signal(signal.SIGTERM)
        if program.wait() != -signal.SIGTERM:
            fail("Geomka ended with exit status %d, not by SIGTERM" % program.returncode)
    print("PASS: on a compositor without a seat, the segment length twice through the accessibility bus "
          "(Press; SetFocus and Press): four dialogs each, %r; Geomka alive until SIGTERM ended it" % EXPECTED,
          flush=True)


if __name__ == "__main__":
    main()
