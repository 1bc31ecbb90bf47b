#!/usr/bin/env python3
"""A desktop test that gets stuck fails soon and says what it saw: a window that refuses to close
is closed as the tests close windows (Alt+F4 through the window manager on X11, the close box of
Qt's title bar under Weston), in a test of its own run as CTest runs one. That test must fail
within 30 seconds, naming what it waited for, and report the process's threads, the windows on the accessibility bus and
the display, the pointer, under Weston the scene graph, and a picture of the screen that exists.

Usage: tests/desktop/session.sh (--window-manager | --weston) stuck_test_fails_fast.py PATH_TO_NEVER_CLOSING_WINDOW
"""
import os
import re
import subprocess
import sys
import time

TITLE = "Never closing"
LIMIT = 30


def stuck(program):
    """The stuck test: the window shown, then closed as a test closes it."""
    from desktop import close_cleanly, close_with_close_box, running, view_of, wait_for, wait_for_window
    with running(program) as process:
        wait_for_window(process, TITLE, "the window")
        if os.environ.get("WAYLAND_DISPLAY"):
            view = wait_for("the window on the output", lambda: view_of(process.pid, TITLE))
            close_with_close_box(process, view, "the window")
        else:
            close_cleanly(process, "the window")


def main():
    if sys.argv[1] == "--stuck":
        stuck(sys.argv[2])
        return
    from desktop import fail
    program = sys.argv[1]
    artifacts = os.path.join(os.environ["TMPDIR"], "artifacts")
    started = time.monotonic()
    run = subprocess.Popen([sys.executable, __file__, "--stuck", program], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True, env=dict(os.environ, DESKTOP_TEST_ARTIFACTS=artifacts))
    lines, took = [], None
    for line in run.stdout:
        lines.append(line)
        if took is None and line.startswith("FAIL: "):
            took = time.monotonic() - started
    code = run.wait()
    said = "".join(lines)
    print(said, flush=True)
    if code == 0:
        fail("the window was closed")
    if took is None or took > LIMIT:
        fail("the stuck test failed after %s s" % ("%.1f" % took if took is not None else "no FAIL line and %.1f" % (
            time.monotonic() - started)))
    expected = ["FAIL: its close box clicked, the window is still running" if os.environ.get("WAYLAND_DISPLAY")
                else "FAIL: closed with Alt+F4, the window is still running",
                "--- Windows on the accessibility bus:", "--- X windows:", "--- X pointer:\nx:"]
    if os.environ.get("WAYLAND_DISPLAY"):
        expected.append("top-level window '%s'" % TITLE)
    else:
        expected.append("'%s'" % TITLE)
    missing = [text for text in expected if text not in said]
    if missing:
        fail("the stuck test's report lacks %r" % missing)
    picture = re.search(r"^--- Screen:\n(.*)$", said, re.M)
    if not picture or not picture.group(1).startswith(artifacts) or not os.path.getsize(picture.group(1)):
        fail("no picture of the screen kept in %s" % artifacts)
    print("PASS: the stuck test failed after %.1f s with its report and %s" % (took, picture.group(1)), flush=True)


if __name__ == "__main__":
    main()
