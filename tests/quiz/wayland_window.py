#!/usr/bin/env python3
"""Runs the quiz natively on Wayland, under Weston, with Qt's own title bar: the window shows under
the app id of its desktop entry at its designed size, 809 x 497, or on an output too low for that,
cut to the output's height; "далее" is pressed through all fifteen questions with Enter (typed
through Weston's seat), and "итог", reached again with Tab so that it shows its focus frame, with
Enter; the grown result window, at least 1161 x 561 or as much of that as the output holds, is then
shown anew, whether it grew both ways or, already cut in height, only in width: it lies wholly on
the output, frame and title bar included, and appears once: the window shown before never showed a
frame of the grown size, and "итог" keeps the focus and its focus frame. Its close box ends the
program with exit code 0. Weston's scene graph tells where the compositor shows the window.

Usage: tests/desktop/session.sh --weston wayland_window.py PATH_TO_TEST_PROGRAM DESKTOP_ENTRY
(WESTON_OUTPUT sets the output's size)
"""
import os
import sys

import pyatspi

from desktop import (QUIZ, app_ids, buffers_attached, check_app_ids, close_with_close_box, fail, find,
                     focus_frame_drawn, is_result, key, poll, running_with_protocol_log, shown, view_of, wait_for,
                     wait_for_state, wait_for_window, walk, weston_scene)

TITLE = QUIZ["title"]
NEXT = QUIZ["next"]
RESULT = QUIZ["result button"]
# Qt's title bar and frame round the window's client area.
FRAME_WIDTH, FRAME_HEIGHT = 6, 33
# The window's client area through the questions, as designed, and the least the result needs.
DESIGNED = (809, 497)
RESULT_SIZE = (1161, 561)


def client_size(view):
    return view.right - view.left - FRAME_WIDTH, view.bottom - view.top - FRAME_HEIGHT


def main():
    quiz, entry = sys.argv[1], sys.argv[2]
    log = os.path.join(os.environ["TMPDIR"], "quiz-wayland.log")
    with running_with_protocol_log(quiz, log) as program:
        app, window = wait_for_window(program, TITLE, "the quiz")
        (width, height), _ = weston_scene()
        # Where the designed size with the frame is too high for the output, the window is cut to
        # the output's height once its frame is known, and a scroll bar widens it.
        cut = DESIGNED[1] + FRAME_HEIGHT > height
        seen = []

        def questions_window():
            view = view_of(program.pid, TITLE)
            seen.append(view)
            if view is None:
                return None
            if not cut:
                return view if client_size(view) == DESIGNED else None
            inside = view.left >= 0 and view.top >= 0 and view.right <= width and view.bottom <= height
            fitted = client_size(view)[0] > DESIGNED[0] and client_size(view)[1] == height - FRAME_HEIGHT
            return view if inside and fitted else None
        first = poll(questions_window, timeout=15)
        if first is None:
            fail("the window shown at %r, not %s on the %d x %d output" % (
                seen[-1], "cut to its height" if cut else "809 x 497", width, height))
        ids = check_app_ids(log, entry)

        next_button = wait_for("the button " + NEXT, lambda: find(window, pyatspi.ROLE_PUSH_BUTTON, NEXT))
        wait_for_state("the focus on " + NEXT, next_button, pyatspi.STATE_FOCUSED)
        key("--repeat", "15", "--delay", "20", "Return")
        wait_for_state(NEXT + " greyed out", next_button, pyatspi.STATE_ENABLED, present=False)
        # The keyboard's way to the result: Tab away and back to it, so that it shows the focus
        # frame, then Enter.
        result_button = find(window, pyatspi.ROLE_PUSH_BUTTON, RESULT)
        wait_for_state("the focus on " + RESULT, result_button, pyatspi.STATE_FOCUSED)
        key("shift+Tab")
        wait_for_state("the focus away from " + RESULT, result_button, pyatspi.STATE_FOCUSED, present=False)
        key("Tab")
        wait_for_state("the focus back on " + RESULT, result_button, pyatspi.STATE_FOCUSED)
        if poll(lambda: True if focus_frame_drawn(first, result_button) else None, timeout=5) is None:
            fail("no focus frame drawn on %s after Tab" % RESULT)
        shown_before = len(app_ids(log))
        key("Return")
        wait_for("the result", lambda: next((n for n in walk(window) if n.getRole() == pyatspi.ROLE_LABEL
                                             and is_result(n.name) and shown(n)), None))

        # The grown window is shown anew for the compositor to place it: another toplevel.
        wait_for("the result window placed anew", lambda: True if len(app_ids(log)) > shown_before else None)
        least = (min(RESULT_SIZE[0], width - FRAME_WIDTH), min(RESULT_SIZE[1], height - FRAME_HEIGHT))
        seen = []

        def grown_on_output():
            view = view_of(program.pid, TITLE)
            seen.append(view)
            if view is None or client_size(view)[0] < least[0] or client_size(view)[1] < least[1]:
                return None
            inside = view.left >= 0 and view.top >= 0 and view.right <= width and view.bottom <= height
            return view if inside else None
        result = poll(grown_on_output, timeout=15)
        if result is None:
            fail("the result window is not wholly on the %d x %d output: %r" % (width, height, seen[-1]))
        # One clean appearance: the window shown before never showed a frame larger than its
        # first, and the focus stays on the result button, its focus frame drawn.
        before = buffers_attached(log)[shown_before - 1]
        if any(size > before[0] for size in before):
            fail("the window before the result showed frames of %r, the grown one among them" % sorted(set(before)))
        wait_for_state("the focus still on " + RESULT, result_button, pyatspi.STATE_FOCUSED)
        if poll(lambda: True if focus_frame_drawn(result, result_button) else None, timeout=5) is None:
            fail("the focus frame on %s lost when the result window was shown anew" % RESULT)
        close_with_close_box(program, result, "the quiz", log, lambda: view_of(program.pid, TITLE))
        print("PASS: app id %s; %r at %d x %d (%r); the result at %r on the %d x %d output; closed, exit code 0" % (
            ids[0], TITLE, *client_size(first), first, result, width, height), flush=True)


if __name__ == "__main__":
    main()
