#!/usr/bin/env python3
"""Takes the README's pictures on the private display of tests/desktop/session.sh, driving the
built programs the way a keyboard user does (keys through xdotool) and waiting for each state
through the accessibility bus, with tests/desktop/desktop.py; ImageMagick's import saves them.

  quiz: docs/quiz-question.png, question 11 after the first ten answered right; and
        docs/quiz-result.png, the result after every answer right (no window manager: the
        window's own area is taken).
  geometry: docs/geometry-window.png, Geomka as it starts; and docs/geometry-result.png, the
        window with the result of the radius command for the triangle A(0;0), B(4;0), C(0;3)
        (with a window manager: the frame is taken, the message box standing over the window).

Usage: tools/screenshots.sh (which builds the programs and starts the sessions)
       session.sh [--window-manager] python3 tools/screenshots.py quiz|geometry BIN_DIR DOCS_DIR
"""
import os
import subprocess
import sys
import time

import pyatspi

from desktop import (GEOMETRY, QUIZ, as_shown, filled, find, focused, heading, key, shown, start, stop,
                     type_text, wait_for, wait_for_state, wait_for_window, walk, window_named, x_window)


def save(path, window_id=None, crop=None):
    """Saves one X window's own area, or the part crop (WIDTHxHEIGHT+X+Y) of the screen."""
    if crop:
        subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", path], check=True)
    else:
        subprocess.run(["import", "-window", window_id, path], check=True)
    print("wrote " + path, flush=True)


def settle():
    """A moment for the last change to be painted: the bus reports a state before the window has
    drawn it, and no state tells when the drawing is on the screen."""
    time.sleep(0.5)


def press(button):
    """Gives the button the focus and presses it with Enter, as a keyboard user does."""
    focus(button)
    key("Return")


def focus(node):
    """Gives a control the keyboard focus (an editable list takes it through its edit field)."""
    if not node.queryComponent().grabFocus():
        next(child for child in node if child.getRole() == pyatspi.ROLE_TEXT).queryComponent().grabFocus()
    wait_for("the focus on " + (node.name or node.getRoleName()), lambda: focused(node))


def point_at(node):
    """Rests the mouse pointer on the middle of a control."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2)],
                   check=True)


def shown_nodes(window, role):
    """The shown nodes of a role, top to bottom and left to right."""
    nodes = [n for n in walk(window) if n.getRole() == role and shown(n)]
    def place(node):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (box.y, box.x)
    return sorted(nodes, key=place)


# The result after every answer right, as the label shows it.
TOP_RESULT = as_shown(filled(QUIZ["result"], 15, QUIZ["grades"][-1]["sentence"]))
# The right answer of each question: a typed text, the number of an option, or the letters of
# the first two lists (question 13 earns nothing and is left as it is).
RIGHT = {n: (q["answer"] or {}).get("typed") or (q["answer"] or {}).get("option") or (q["answer"] or {}).get("lists")
         for n, q in enumerate(QUIZ["questions"], start=1)}


def quiz(bin_dir, docs):
    program = start(bin_dir + "/test")
    try:
        window_id = x_window(program.pid)
        app, window = wait_for_window(program, QUIZ["title"], "the quiz")
        next_button = wait_for("далее", lambda: find(window, pyatspi.ROLE_PUSH_BUTTON, QUIZ["next"]))
        wait_for_state("the focus on далее", next_button, pyatspi.STATE_FOCUSED)
        for number in range(1, 16):
            wait_for("question %d" % number, lambda: find(window, pyatspi.ROLE_LABEL, heading(number)))
            if number == 11:
                point_at(next_button)
                settle()
                save(docs + "/quiz-question.png", window_id)
            right = RIGHT[number]
            if isinstance(right, str):
                focus(wait_for("the answer field", lambda: find(window, pyatspi.ROLE_TEXT, QUIZ["field label"])))
                type_text(right)
            elif isinstance(right, int):
                options = wait_for("the options", lambda: shown_nodes(window, pyatspi.ROLE_RADIO_BUTTON) or None)
                focus(options[right - 1])
                key("space")
                wait_for_state("option %d chosen" % right, options[right - 1], pyatspi.STATE_CHECKED)
            elif right:
                lists = wait_for("the lists", lambda: shown_nodes(window, pyatspi.ROLE_COMBO_BOX) or None)
                for letters, box in zip(right, lists):
                    focus(box)
                    type_text(letters)
            press(next_button)
        wait_for_state("далее greyed out", next_button, pyatspi.STATE_ENABLED, present=False)
        result_button = find(window, pyatspi.ROLE_PUSH_BUTTON, QUIZ["result button"])
        press(result_button)
        wait_for("the result", lambda: next((n for n in walk(window) if n.getRole() == pyatspi.ROLE_LABEL
                                             and n.name == TOP_RESULT and shown(n)), None))
        point_at(result_button)
        settle()
        save(docs + "/quiz-result.png", window_id)
    finally:
        stop(program)


def frame_of(window_id):
    """The window's frame (title bar and border included) as WIDTHxHEIGHT+X+Y: its own area
    widened by the frame extents the window manager announces."""
    info = subprocess.run(["xwininfo", "-id", window_id], capture_output=True, text=True, check=True,
                          env={**os.environ, "LC_ALL": "C"}).stdout
    values = {}
    for line in info.splitlines():
        name, _, value = line.strip().partition(":")
        values[name] = value.strip()
    x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
    width, height = int(values["Width"]), int(values["Height"])
    extents = subprocess.run(["xprop", "-id", window_id, "_NET_FRAME_EXTENTS"], capture_output=True,
                             text=True, check=True).stdout
    left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
    return "%dx%d+%d+%d" % (width + left + right, height + top + bottom, x - left, y - top)


def geometry(bin_dir, docs):
    program = start(bin_dir + "/Geomka")
    try:
        window_id = x_window(program.pid)
        app, form = wait_for_window(program, GEOMETRY["title"], "Geomka")
        wait_for("the focus on a button", lambda: focused(form, pyatspi.ROLE_PUSH_BUTTON))
        wait_for("the frame", lambda: True if "=" in subprocess.run(
            ["xprop", "-id", window_id, "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout else None)
        settle()
        save(docs + "/geometry-window.png", crop=frame_of(window_id))

        # Tab from Button1 to Button6 (the radii), then B, C and A in the command's order.
        radii = GEOMETRY["buttons"][5]
        key("Tab", "Tab", "Tab", "Tab", "Tab")
        wait_for("the focus on the radius button",
                 lambda: True if (focused(form, pyatspi.ROLE_PUSH_BUTTON) or form).name == radii else None)
        key("Return")
        for entry in ["4", "0", "0", "3", "0", "0"]:
            dialog = wait_for("a dialog", lambda: next((w for w in app if w is not None and shown(w)
                                                        and w.name != GEOMETRY["title"]), None))
            caption = dialog.name
            wait_for("the focus in " + caption, lambda: focused(dialog))
            type_text(entry)
            key("Return")
            wait_for("the dialog to close", lambda: True if window_named(app, caption) is None else None)
        wait_for("the result", lambda: window_named(app, "Geomka"))
        settle()
        save(docs + "/geometry-result.png", crop=frame_of(window_id))
        key("Return")
    finally:
        stop(program)


def main():
    what, bin_dir, docs = sys.argv[1:4]
    {"quiz": quiz, "geometry": geometry}[what](bin_dir, docs)


if __name__ == "__main__":
    main()
