#!/usr/bin/env python3
"""Runs the quiz at 150 % (QT_SCALE_FACTOR=1.5) on a 1280 x 1024 screen,
where the result window, 1161 x 561 and more, is too wide for the screen: on an X display with a
window manager, or natively on Wayland under Weston (its output 1280 x 1024) with Qt's own title
bar. Through the questions the window keeps its designed size, 809 x 497 (1214 x 746 device
pixels); once "итог" is pressed (with Enter, the focus on it after fifteen Enters on "далее"), the
window's frame, title bar included, lies wholly on the screen; a screen reader finds a scroll bar
in it, and scrolled to the far end with it, the picture and the end of the grade sentence lie
within the window. On X11 the window then closes with Alt+F4 and the program ends with exit
code 0 (the Wayland tests close the quiz with Qt's close box at scale 1). With NO_WINDOW_MANAGER=1,
on an X display without one, the window has no frame and nothing to close it with Alt+F4.

Usage: tests/desktop/session.sh --window-manager|--weston scaled_result.py PATH_TO_TEST_PROGRAM
(with QT_SCALE_FACTOR=1.5, DESKTOP_SCREEN=1280x1024x24 and, under Weston, WESTON_OUTPUT=1280x1024)
"""
import os
import subprocess
import sys

import pyatspi

from desktop import (QUIZ, close_cleanly, fail, find, is_result, key, poll, running, shown, view_of, wait_for,
                     wait_for_state, wait_for_window, walk, x_window)

TITLE = QUIZ["title"]
NEXT = QUIZ["next"]
SCREEN = (1280, 1024)
WAYLAND = os.environ.get("QT_QPA_PLATFORM") == "wayland"
NO_WINDOW_MANAGER = os.environ.get("NO_WINDOW_MANAGER") == "1"


def client_geometry(window_id):
    """The client area's left, top, width and height on the X screen, in device pixels (as xwininfo
    has them: xdotool's position of a window in a window manager's frame counts the frame twice)."""
    output = subprocess.run(["xwininfo", "-id", window_id], capture_output=True, text=True, check=True).stdout
    values = dict(line.strip().split(":", 1) for line in output.splitlines() if line.strip().count(":") == 1)
    return tuple(int(values[name]) for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def frame_extents(window_id):
    """The window manager's frame round the client area (left, right, top, bottom), once known."""
    output = subprocess.run(["xprop", "-id", window_id, "_NET_FRAME_EXTENTS"], capture_output=True,
                            text=True).stdout
    if "=" not in output:
        return None
    return tuple(int(value) for value in output.split("=", 1)[1].split(","))


class Window:
    """The quiz's window as the screen shows it: its frame (left, top, right, bottom, right and
    bottom exclusive, in device pixels), read from the X server or from Weston's scene graph."""

    def __init__(self, program):
        self.pid = program.pid
        self.x_id = None if WAYLAND else x_window(program.pid)

    def frame(self):
        if WAYLAND:
            view = view_of(self.pid, TITLE)
            return None if view is None else (view.left, view.top, view.right, view.bottom)
        extents = (0, 0, 0, 0) if NO_WINDOW_MANAGER else frame_extents(self.x_id)
        if extents is None:
            return None
        x, y, width, height = client_geometry(self.x_id)
        left, right, top, bottom = extents
        return x - left, y - top, x + width + right, y + height + bottom


def on_screen(frame):
    return frame[0] >= 0 and frame[1] >= 0 and frame[2] <= SCREEN[0] and frame[3] <= SCREEN[1]


def extents_of(node):
    """Where a screen reader has the node: left, top, right and bottom (exclusive), in logical
    pixels, on the screen (on Wayland, where windows have no place on the screen, in its window)."""
    box = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS if WAYLAND else pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.x + box.width, box.y + box.height


def within(inner, outer):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def main():
    with running(sys.argv[1]) as program:
        app, window = wait_for_window(program, TITLE, "the quiz")
        shown_window = Window(program)
        first = wait_for("the window on the screen", shown_window.frame)
        if not WAYLAND and client_geometry(shown_window.x_id)[2:] != (1214, 746):
            fail("through the questions the window is %r device pixels, not 1214 x 746"
                 % (client_geometry(shown_window.x_id)[2:],))
        next_button = wait_for("the button " + NEXT, lambda: find(window, pyatspi.ROLE_PUSH_BUTTON, NEXT))
        wait_for_state("the focus on " + NEXT, next_button, pyatspi.STATE_FOCUSED)
        key("--repeat", "15", "--delay", "20", "Return")
        wait_for_state(NEXT + " greyed out", next_button, pyatspi.STATE_ENABLED, present=False)
        key("Return")
        result = wait_for("the result", lambda: next((n for n in walk(window) if n.getRole() == pyatspi.ROLE_LABEL
                                                      and is_result(n.name) and shown(n)), None))
        seen = []

        def grown_on_screen():
            frame = shown_window.frame()
            seen.append(frame)
            grown = frame is not None and frame[2] - frame[0] > first[2] - first[0]
            return frame if grown and on_screen(frame) else None
        frame = poll(grown_on_screen)
        if frame is None:
            fail("the result window is not wholly on the %d x %d screen: its frame %r, through the questions %r"
                 % (SCREEN + (seen[-1], first)))

        # From the keyboard alone, the focus staying on "итог": End brings the rest of the result into
        # the window, Home takes it back to the top-left corner.
        area = extents_of(window)
        picture = wait_for("the picture", lambda: next(
            (n for n in window if n is not None and n.getRole() == pyatspi.ROLE_IMAGE and shown(n)), None))

        def rest_in_window():
            return True if within(extents_of(picture), area) and extents_of(result)[2] <= area[2] else None
        key("End")
        wait_for("after End, the picture and the end of the grade sentence within the window %r" % (area,),
                 rest_in_window)
        key("Home")
        wait_for("after Home, the picture out of the window %r again" % (area,),
                 lambda: None if rest_in_window() else True)

        # Scrolled to the far end with the scroll bar, as a screen reader may, the rest comes into the
        # window too.
        bar = wait_for("a scroll bar in the window", lambda: next(
            (n for n in window if n is not None and n.getRole() == pyatspi.ROLE_SCROLL_BAR and shown(n)), None))
        value = bar.queryValue()
        value.currentValue = value.maximumValue
        wait_for("the picture and the end of the grade sentence within the window %r" % (area,), rest_in_window)
        scrolled = extents_of(picture)
        if not WAYLAND and not NO_WINDOW_MANAGER:
            close_cleanly(program, "the quiz")
        print("PASS: the result window's frame %r on the %d x %d screen; scrolled, the picture at %r in the window %r"
              % ((frame,) + SCREEN + (scrolled, area)), flush=True)


if __name__ == "__main__":
    main()
