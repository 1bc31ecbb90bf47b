#!/usr/bin/env python3
"""Both programs started on X11 as a desktop's menu starts them, with a startup notification id in
DESKTOP_STARTUP_ID: each ends the launch once its window is up, with the message
"remove: ID=<the id>" to the root window (_NET_STARTUP_INFO) that a desktop's launch feedback
waits for, and ends with exit code 0 when its window is closed.

Usage: tests/desktop/session.sh --window-manager startup_notification_x11.py QUIZ GEOMKA
"""
import os
import sys

from desktop import GEOMETRY, QUIZ, close_cleanly, fail, running, wait_for_window
from startup_watch import StartupMessages

STEP = 10


def check(path, title):
    startup_id = "%s-%d_TIME%d" % (os.path.basename(path), os.getpid(), 1000 + len(title))
    messages = StartupMessages()
    with running(path, env=dict(os.environ, DESKTOP_STARTUP_ID=startup_id)) as program:
        wait_for_window(program, title)
        if messages.wait_for(lambda message: message == "remove: ID=" + startup_id, STEP) is None:
            fail("%r is up, and no message ended its launch %r; the startup messages: %r"
                 % (title, startup_id, messages.read()), program)
        close_cleanly(program, title)
    return startup_id


def main():
    ended = [check(sys.argv[1], QUIZ["title"]), check(sys.argv[2], GEOMETRY["title"])]
    print("PASS: on X11 the launches %r ended once the windows were up" % ended, flush=True)


if __name__ == "__main__":
    main()
