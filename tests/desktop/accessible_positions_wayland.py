#!/usr/bin/env python3
"""Checks, natively on Wayland on a HiDPI output (Weston at scale 2), or with Qt scaling on its own
(QT_SCALE_FACTOR), that both programs report
their windows' sizes on the accessibility bus (AT-SPI) in the compositor's own (logical) units, the
units a Wayland surface is placed and measured in: each window as large as Weston shows it, less
the frame Qt draws around it, not as many of the output's pixels. A Wayland program is given no
place on the screen, so only sizes and places within the window are compared.

Usage: WESTON_SCALE=2 tests/desktop/session.sh --weston accessible_positions_wayland.py QUIZ GEOMKA
"""
import os
import sys

import pyatspi

from desktop import GEOMETRY, QUIZ, fail, poll, running, view_of, wait_for, wait_for_window

# The most Qt's own frame around a window adds to its size each way, in the compositor's units:
# a title bar and thin borders.
FRAME = 40


def check(path, title):
    with running(path) as program:
        app, window = wait_for_window(program, title)
        view = wait_for("%r on Weston" % title, lambda: view_of(program.pid, title))
        seen = []

        def agree():
            box = window.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            shown = view_of(program.pid, title) or view
            seen[:] = [(box.width, box.height), (shown.right - shown.left, shown.bottom - shown.top)]
            (width, height), (outer_width, outer_height) = seen
            return True if 0 < outer_width - width <= FRAME and 0 < outer_height - height <= FRAME else None
        if poll(agree, timeout=10) is None:
            fail("%r is reported %d x %d, Weston shows it %d x %d with its frame, at output scale %s, Qt's "
                 "own scale %s" % (title, *seen[0], *seen[1], os.environ["WESTON_SCALE"],
                                   os.environ.get("QT_SCALE_FACTOR", "1")), program)
        return seen


def main():
    quiz = check(sys.argv[1], QUIZ["title"])
    geomka = check(sys.argv[2], GEOMETRY["title"])
    print("PASS: at output scale %s, the windows reported in the compositor's units (reported, shown): "
          "%r, %r" % (os.environ["WESTON_SCALE"], quiz, geomka), flush=True)


if __name__ == "__main__":
    main()
