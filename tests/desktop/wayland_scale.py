#!/usr/bin/env python3
"""Runs both programs in a Wayland session on a HiDPI output (Weston at scale 2) that also has an X
display, with no platform named: each opens natively on Wayland, attaches its window's buffers at
the output's scale (wl_surface.set_buffer_scale(2) in its WAYLAND_DEBUG output, never another
scale), and its title is drawn sharp on the output.

Usage: WESTON_SCALE=2 tests/desktop/session.sh --weston wayland_scale.py PATH_TO_TEST_PROGRAM PATH_TO_GEOMKA
"""
import os
import re
import sys

from desktop import GEOMETRY, QUIZ, caption_sharpness_problem, fail, poll, running_with_protocol_log, view_of, wait_for


def check(path, title, scale):
    """Starts the program with no platform named and checks its window; returns what it saw."""
    log = os.path.join(os.environ["TMPDIR"], os.path.basename(path) + "-scale.log")
    session = dict(os.environ, XDG_SESSION_TYPE="wayland")
    del session["QT_QPA_PLATFORM"]
    with running_with_protocol_log(path, log, env=session) as program:
        view = wait_for("%r on Weston" % title, lambda: view_of(program.pid, title))
        problems = []

        def sharp():
            problems.append(caption_sharpness_problem(view_of(program.pid, title) or view, scale))
            return True if problems[-1] is None else None
        if poll(sharp, timeout=10) is None:
            fail(problems[-1], program)
        with open(log, encoding="utf-8", errors="replace") as protocol:
            scales = set(re.findall(r"wl_surface@\d+\.set_buffer_scale\((\d+)\)", protocol.read()))
        if scales != {str(scale)}:
            fail("%r attached buffers at the scales %r on an output at scale %d" % (title, sorted(scales), scale),
                 program)
        return view


def main():
    scale = int(os.environ["WESTON_SCALE"])
    quiz = check(sys.argv[1], QUIZ["title"], scale)
    geomka = check(sys.argv[2], GEOMETRY["title"], scale)
    print("PASS: with no platform named, at buffer scale %d with sharp titles: %r and %r" % (scale, quiz, geomka),
          flush=True)


if __name__ == "__main__":
    main()
