#!/usr/bin/env python3
"""Starts the built quiz "test" as a real window on an X server and reads it the way a screen
reader does, through the accessibility bus (AT-SPI): the window "тест " opens at 809 x 497 on
question 1; a screen reader finds its heading, the question text, the answer field named by its
label and both buttons, "далее" enabled with the focus and "итог" greyed out; pressing "далее"
through its accessible action brings question 2 with its four options and no answer field.

Usage: tests/desktop/session.sh real_window.py PATH_TO_TEST_PROGRAM
"""
import subprocess
import sys

import pyatspi

from desktop import (QUIZ, fail, find, has_state, heading, option_names, running, shown, text_of, wait_for, wait_for_state,
                     wait_for_window, walk, x_window)

TITLE = QUIZ["title"]
NEXT = QUIZ["next"]
RESULT = QUIZ["result button"]
FIELD_LABEL = QUIZ["field label"]


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, check=True).stdout


def check(condition, message):
    if not condition:
        fail(message)


def seen(window):
    """What a screen reader finds shown in the window: role, name and text of each node."""
    return "\n".join("%s: %r %r" % (node.getRoleName(), node.name, text_of(node))
                     for node in walk(window) if shown(node))


def shows(window, role, name, text=None):
    """Whether a shown node has this role and name (and this text, when one is given)."""
    return any(node.getRole() == role and node.name == name and shown(node)
               and (text is None or text_of(node) == text) for node in walk(window))


def main():
    with running(sys.argv[1]) as program:
        # The X window: its title and its size.
        window_id = x_window(program.pid)
        title = xdotool("getwindowname", window_id).rstrip("\n")
        check(title == TITLE, "window title %r" % title)
        geometry = xdotool("getwindowgeometry", "--shell", window_id)
        check("WIDTH=809\n" in geometry and "HEIGHT=497\n" in geometry, "window geometry:\n" + geometry)

        # Question 1 as a screen reader reads it.
        app, window = wait_for_window(program, TITLE, "the quiz")
        next_button = wait_for("the button " + NEXT, lambda: find(window, pyatspi.ROLE_PUSH_BUTTON, NEXT))
        wait_for_state("the focus on " + NEXT, next_button, pyatspi.STATE_FOCUSED)
        listing = seen(window)
        check(window.getRole() == pyatspi.ROLE_FRAME, "the window's role: %s" % window.getRoleName())
        for role, name, text in [
                (pyatspi.ROLE_LABEL, heading(1), None),
                (pyatspi.ROLE_TEXT, heading(1), "\n".join(QUIZ["questions"][0]["lines"])),  # named by its heading
                (pyatspi.ROLE_LABEL, FIELD_LABEL, None),
                (pyatspi.ROLE_TEXT, FIELD_LABEL, ""),  # the answer field, named by its label
                (pyatspi.ROLE_PUSH_BUTTON, NEXT, None),
                (pyatspi.ROLE_PUSH_BUTTON, RESULT, None)]:
            check(shows(window, role, name, text),
                  "nothing shown with role %s, name %r, text %r; seen:\n%s" % (role, name, text, listing))
        check(not any(node.getRole() == pyatspi.ROLE_RADIO_BUTTON and shown(node) for node in walk(window)),
              "options shown on question 1; seen:\n" + listing)
        result_button = find(window, pyatspi.ROLE_PUSH_BUTTON, RESULT)
        check(has_state(next_button, pyatspi.STATE_ENABLED), NEXT + " greyed out")
        check(not has_state(result_button, pyatspi.STATE_ENABLED), RESULT + " enabled on question 1")

        # "далее" pressed through its accessible action: question 2 and its options.
        next_button.queryAction().doAction(0)
        wait_for("question 2", lambda: find(window, pyatspi.ROLE_LABEL, heading(2)))
        check(find(window, pyatspi.ROLE_PANEL, QUIZ["options frame"]) is not None
              or find(window, pyatspi.ROLE_GROUPING, QUIZ["options frame"]) is not None,
              "no group of options; seen:\n" + seen(window))
        # Each option named by its caption, and punctuation alone in words too.
        for option in option_names(2):
            wait_for("the option " + option, lambda: find(window, pyatspi.ROLE_RADIO_BUTTON, option))
        check(find(window, pyatspi.ROLE_LABEL, FIELD_LABEL) is None,
              "the answer field's label still shown on question 2")
        print("PASS: window %r at 809 x 497; question 1 read; %s pressed, question 2 with its options"
              % (TITLE, NEXT), flush=True)


if __name__ == "__main__":
    main()
