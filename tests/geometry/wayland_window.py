#!/usr/bin/env python3
"""Runs Geomka natively on Wayland, under Weston, with Qt's own title bars: the window shows under
the app id of its desktop entry; the segment-length command runs through its four input dialogs
(typed into through Weston's seat; the first one's text field is handed to the compositor's input
method through the text-input protocol, as an input method such as ibus needs) to its message
box, and a text that is no integer ends the centre-of-segment command in the error box. Each
dialog's whole title shows in its title bar, read from the picture of Weston's output: in the
first picture taken as soon as Weston has the dialog, which may still be Qt's first drawing of the
title bar, and once it is drawn again on activation. Every dialog is given the window as its
parent, which keeps it above the window (read from the protocol log). The close box of Qt's title
bar ends Geomka with exit code 0. Started with no platform named in this Wayland session, which
also has an X display, Geomka opens natively on Weston; with "-platform xcb" on the X display.

Usage: tests/desktop/session.sh --weston wayland_window.py PATH_TO_GEOMKA DESKTOP_ENTRY
"""
import os
import re
import subprocess
import sys

import pyatspi

from desktop import (GEOMETRY, check_app_ids, close_with_close_box, dialog_captions, fail, find, first_title_bar,
                     first_title_problem, focused, key, poll, running, running_with_protocol_log, title_bar,
                     toplevel_parents, type_text, view_of, wait_for, wait_for_none, wait_for_window,
                     whole_title_problem, window_named, x_window)

TITLE = GEOMETRY["title"]
APPLICATION_TITLE = GEOMETRY["message title"]
CENTRE = GEOMETRY["buttons"][2]  # Button3
LENGTH = GEOMETRY["buttons"][3]  # Button4


def shown_whole(program, title, what, first):
    """Fails unless the window with this title showed its whole title in the first picture of its
    title bar (first, as first_title_bar took it), and, waiting up to ten seconds for Qt to draw
    the title bar again, shows it whole and centred once redrawn; returns the view."""
    view = first[0]
    problems = []

    def redrawn():
        now = view_of(program.pid, title) or view
        bar = title_bar(now)
        problems.append(whole_title_problem(now, bar))
        return (now, bar) if problems[-1] is None else None
    later = poll(redrawn, timeout=10)
    if later is None:
        fail(problems[-1])
    problem = first_title_problem(first, later)
    if problem is not None:
        fail(problem)
    return later[0]


def x_windows_of(pid):
    """The ids of the shown X windows of process pid."""
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                          capture_output=True, text=True).stdout.split()


def text_input_activated(log):
    """Whether the program has handed a text field to the compositor's input method through the
    text-input protocol (as Qt's Wayland input context does for a focused field, and Qt's other
    input contexts never), as its WAYLAND_DEBUG=client output in the file log tells; None if not."""
    with open(log, encoding="utf-8", errors="replace") as protocol:
        return re.search(r"zwp_text_input_v\d@\d+\.(activate|enable)\(", protocol.read()) or None


def press(form, caption):
    button = wait_for("the button " + caption, lambda: find(form, pyatspi.ROLE_PUSH_BUTTON, caption))
    button.queryAction().doAction(0)


def main():
    geomka, entry = sys.argv[1], sys.argv[2]
    log = os.path.join(os.environ["TMPDIR"], "geomka-wayland.log")
    with running_with_protocol_log(geomka, log) as program:
        app, form = wait_for_window(program, TITLE, "Geomka")
        main_view = wait_for("the window on the output", lambda: view_of(program.pid, TITLE))
        ids = check_app_ids(log, entry)
        if len(ids) != 1:
            fail("the window given an app id %d times" % len(ids))

        # The segment-length command: four input dialogs, then a short result under the
        # application title. Each dialog's title bar is first looked at right after the click or
        # key that opens it, before the accessibility bus is asked about the dialog.
        press(form, LENGTH)
        asked = dialog_captions("segment")
        closing = None
        for caption, entry_text in zip(asked, ["0", "0", "3", "4"]):
            first = first_title_bar(program.pid, caption, "the dialog " + caption)
            if closing:
                wait_for_none("the dialog " + closing + " to close", lambda: window_named(app, closing))
            dialog = wait_for("the dialog " + caption, lambda: window_named(app, caption))
            wait_for("the focus in " + caption, lambda: focused(dialog))
            shown_whole(program, caption, "the dialog " + caption, first)
            if closing is None:
                wait_for("the text field handed to the compositor's input method", lambda: text_input_activated(log))
            type_text(entry_text)
            key("Return")
            closing = caption
        first = first_title_bar(program.pid, APPLICATION_TITLE, "the message box")
        wait_for_none("the dialog " + closing + " to close", lambda: window_named(app, closing))
        wait_for("the result", lambda: window_named(app, APPLICATION_TITLE))
        shown_whole(program, APPLICATION_TITLE, "the message box", first)
        key("Return")
        wait_for_none("the message box to close", lambda: window_named(app, APPLICATION_TITLE))

        # A text that is no integer: the error box, under the application title too.
        press(form, CENTRE)
        caption = dialog_captions("segment")[0]
        dialog = wait_for("the dialog " + caption, lambda: window_named(app, caption))
        wait_for("the focus in " + caption, lambda: focused(dialog))
        type_text("x")
        key("Return")
        first = first_title_bar(program.pid, APPLICATION_TITLE, "the error box")
        wait_for("the error box", lambda: window_named(app, APPLICATION_TITLE))
        shown_whole(program, APPLICATION_TITLE, "the error box", first)
        key("Return")
        wait_for_none("the error box to close", lambda: window_named(app, APPLICATION_TITLE))

        # Six input dialogs, the message box and the error box, each tied to the window.
        dialogs = [shown for shown in toplevel_parents(log) if shown[0] != TITLE]
        if len(dialogs) != 7 or any(parent != TITLE for _, parent in dialogs):
            fail("the dialogs (title, parent's title): %r" % dialogs)
        close_with_close_box(program, view_of(program.pid, TITLE) or main_view, "Geomka", log,
                             lambda: view_of(program.pid, TITLE))

    # The platform chosen for the session, and overridden on the command line.
    unnamed = dict(os.environ, XDG_SESSION_TYPE="wayland")
    del unnamed["QT_QPA_PLATFORM"]
    with running(geomka, env=unnamed) as program:
        wait_for("with no platform named: the window on Weston", lambda: view_of(program.pid, TITLE))
        if x_windows_of(program.pid):
            fail("started with no platform named, Geomka shows on the X display")
    with running(geomka, "-platform", "xcb", env=unnamed) as program:
        on_x = x_window(program.pid)
        if view_of(program.pid, TITLE) is not None:
            fail("-platform xcb: the window on Weston")
    print("PASS: %r (app id %s) at %r; whole titles: %s, %s and the error box; "
          "closed, exit code 0; with no platform named on Weston, with -platform xcb on X (window %s)" % (
              TITLE, ids[0], main_view, " | ".join(asked), APPLICATION_TITLE, on_x), flush=True)


if __name__ == "__main__":
    main()
