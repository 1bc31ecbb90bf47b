#!/usr/bin/env python3
"""Starts Geomka as a real window on an X server and runs the centroid command the way a user
would: Enter on the button that has the focus at start-up, each coordinate typed into its input
dialog, Enter on the result, Alt+F4 to close. Enter is pressed on the numeric keypad as often as
on the main keyboard. It is started as the installed command is, through a link named geomka.
Keys go in through xdotool (to whichever window has
the focus, as a keyboard would); what is on screen is read the way a screen reader reads it,
through the accessibility bus (AT-SPI), which also waits for each window to appear.

Usage: tests/desktop/session.sh --window-manager real_window.py PATH_TO_GEOMKA
"""
import os
import sys
import tempfile

import pyatspi

from desktop import (GEOMETRY, as_shown, close_cleanly, dialog_captions, fail, filled, focused, key, running,
                     type_text, wait_for, wait_for_window, walk, window_named)

BUTTONS = GEOMETRY["buttons"]
GROUPS = GEOMETRY["groups"]


def answer(app, caption, entry, enter, asked):
    dialog = wait_for("the dialog " + caption, lambda: window_named(app, caption))
    wait_for("the focus in " + caption, lambda: focused(dialog))
    asked.append(caption)
    type_text(entry)
    key(enter)
    wait_for("the dialog " + caption + " to close",
             lambda: True if window_named(app, caption) is None else None)


def main():
    # Through a link of another name the message box's title still comes from the program
    # file's own name.
    with tempfile.TemporaryDirectory() as links:
        geomka = os.path.join(links, "geomka")
        os.symlink(os.path.abspath(sys.argv[1]), geomka)
        run(geomka)


def run(geomka):
    with running(geomka) as program:
        app, form = wait_for_window(program, GEOMETRY["title"], "Geomka")
        nodes = list(walk(form))
        buttons = [n.name for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        groups = [n.name for n in nodes if n.getRole() == pyatspi.ROLE_PANEL and n.name]
        if sorted(buttons) != sorted(BUTTONS):
            fail("buttons seen: %r" % buttons)
        if sorted(groups) != sorted(GROUPS):
            fail("group boxes seen: %r" % groups)
        button = wait_for("the focus on a button", lambda: focused(form, pyatspi.ROLE_PUSH_BUTTON))
        if button.name != BUTTONS[0]:
            fail("focus at start-up on %r" % button.name)

        key("KP_Enter")  # runs the centroid command of the focused Button1
        asked = []
        # A(0;0), B(6;0), C(0;3), asked Y before X.
        for number, (caption, entry) in enumerate(zip(dialog_captions("centroid"), ["0", "0", "0", "6", "3", "0"])):
            answer(app, caption, entry, "KP_Enter" if number % 2 else "Return", asked)

        box = wait_for("the result message", lambda: window_named(app, GEOMETRY["message title"]))
        texts = [n.name for n in walk(box) if n.getRole() == pyatspi.ROLE_LABEL]
        expected = as_shown(filled(GEOMETRY["messages"]["centroid"], 2, 1))
        if expected not in texts:
            fail("message box shows %r" % texts)
        key("KP_Enter")
        wait_for("the message to close", lambda: True if window_named(app, GEOMETRY["message title"]) is None else None)

        close_cleanly(program, "Geomka")
        print("PASS: dialogs %s; message %r; exit code 0" % (" | ".join(asked), expected), flush=True)


if __name__ == "__main__":
    main()
