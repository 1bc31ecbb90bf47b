#!/usr/bin/env python3
"""Checks, on a scaled screen, that both programs report their windows' and controls' places and
sizes on the accessibility bus (AT-SPI) in the screen's pixels, as a screen reader's mouse review
or a magnifier that follows the focus uses them:
- each main window's extents are its X window's place on the screen, to the pixel, and its size (to
  within a pixel, which is as near as Qt's own pixels give it at a fractional scale);
- each control clicked lies within its window's extents, the accessibility bus finds that control
  at its own centre, and a click there (xdotool) reaches it: the quiz's answer field takes the
  focus, "далее" goes on to the second question, an option of that question is chosen; Geomka's
  first button opens its first input dialog, whose first button, clicked at its centre, closes it.

The scale is the session's: QT_SCALE_FACTOR, or, with the argument --xft-dpi DPI, the X resource
Xft.dpi that desktops set for text scaling (put on the display before each program starts).

Usage: tests/desktop/session.sh --window-manager accessible_positions.py [--xft-dpi DPI] QUIZ GEOMKA
"""
import re
import subprocess
import sys

import pyatspi

from desktop import (GEOMETRY, QUIZ, close_cleanly, dialog_captions, fail, find, focused, heading, poll, running,
                     shown, wait_for, wait_for_none, wait_for_state, wait_for_window, walk, window_named, x_window)


def extents(node):
    """The node's place and size on the screen, as the bus reports them: (x, y, width, height)."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def x_geometry(pid):
    """The place and size on the screen of the visible X window of process pid, as the X server has
    them (xdotool's getwindowgeometry counts the window manager's frame twice)."""
    info = subprocess.run(["xwininfo", "-id", x_window(pid)], capture_output=True, text=True, check=True).stdout
    value = {name: int(number) for name, number in re.findall(r"^\s*([A-Za-z -]+):\s+(-?\d+)$", info, re.M)}
    return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"], value["Height"])


def within(inner, outer):
    return (outer[0] <= inner[0] and outer[1] <= inner[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def check_window(program, window, what):
    """The window's extents are its X window's place and size; returns them."""
    # The window manager may still be placing it: both are read again until they agree.
    seen = []

    def agree():
        seen[:] = [extents(window), x_geometry(program.pid)]
        reported, actual = seen
        # A size in Qt's pixels stands for the screen's to within one of them at a fractional scale.
        return True if reported[:2] == actual[:2] and all(
            abs(one - other) <= 1 for one, other in zip(reported[2:], actual[2:])) else None
    if poll(agree, timeout=10) is None:
        fail("%s is reported at %r, its X window is at %r" % (what, seen[0], seen[1]))
    return seen[0]


def click_centre(window, node, what, window_extents):
    """Checks that the node lies within the window and is what the bus finds at its centre; then
    clicks there."""
    box = extents(node)
    if box[2] <= 0 or box[3] <= 0 or not within(box, window_extents):
        fail("%s is reported at %r, outside its window at %r" % (what, box, window_extents))
    x, y = box[0] + box[2] // 2, box[1] + box[3] // 2
    found = window.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
    while found is not None and found != node and found.childCount and node not in list(found):
        deeper = found.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if deeper is None:
            break
        found = deeper
    if found is None or (found != node and node not in list(found)):
        fail("at the centre (%d, %d) of %s, the bus finds %s" % (
            x, y, what, "nothing" if found is None else "%s %r" % (found.getRoleName(), found.name)))
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)


def quiz_positions(path):
    with running(path) as program:
        app, window = wait_for_window(program, QUIZ["title"], "the quiz")
        wait_for("the first question", lambda: find(window, pyatspi.ROLE_LABEL, heading(1)))
        frame = check_window(program, window, "the quiz's window")
        field = wait_for("the answer field", lambda: find(window, pyatspi.ROLE_TEXT, QUIZ["field label"]))
        click_centre(window, field, "the answer field", frame)
        wait_for_state("the focus on the answer field, clicked", field, pyatspi.STATE_FOCUSED)
        next_button = find(window, pyatspi.ROLE_PUSH_BUTTON, QUIZ["next"])
        click_centre(window, next_button, "далее", frame)
        wait_for("the second question, далее clicked", lambda: find(window, pyatspi.ROLE_LABEL, heading(2)))
        options = wait_for("the second question's options", lambda: [
            n for n in walk(window) if n.getRole() == pyatspi.ROLE_RADIO_BUTTON and shown(n)] or None)
        option = options[-1]
        click_centre(window, option, "the option %r" % option.name, frame)
        wait_for_state("the option %r chosen, clicked" % option.name, option, pyatspi.STATE_CHECKED)
        close_cleanly(program, "the quiz")
    return frame


def geomka_positions(path):
    with running(path) as program:
        app, window = wait_for_window(program, GEOMETRY["title"], "Geomka")
        wait_for("the focus on a button", lambda: focused(window))
        frame = check_window(program, window, "Geomka's window")
        button = find(window, pyatspi.ROLE_PUSH_BUTTON, GEOMETRY["buttons"][0])
        click_centre(window, button, "the button %r" % button.name, frame)
        caption = dialog_captions("centroid")[0]
        dialog = wait_for("the dialog %r, the button clicked" % caption,
                          lambda: window_named(app, caption, pyatspi.ROLE_DIALOG))
        wait_for("the focus in the dialog", lambda: focused(dialog))
        box = extents(dialog)
        button = wait_for("a button of the dialog", lambda: next(
            (n for n in walk(dialog) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and shown(n)), None))
        click_centre(dialog, button, "the dialog's button %r" % button.name, box)
        wait_for_none("the dialog %r closed, its button %r clicked" % (caption, button.name),
                      lambda: window_named(app, caption, pyatspi.ROLE_DIALOG))
        # The command goes on to its next dialog; the program is ended as it stands.
    return frame


def main():
    arguments = sys.argv[1:]
    if arguments[0] == "--xft-dpi":
        dpi = arguments[1]
        arguments = arguments[2:]
        subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                        "Xft.dpi:\t%s\n" % dpi], check=True)
    quiz = quiz_positions(arguments[0])
    geomka = geomka_positions(arguments[1])
    print("PASS: the windows reported where X has them (the quiz at %r, Geomka at %r), and each control "
          "clicked at the centre the bus reports for it" % (quiz, geomka), flush=True)


if __name__ == "__main__":
    main()
