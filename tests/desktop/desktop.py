"""What the real-window tests share: reading windows through the accessibility bus (AT-SPI) the
way a screen reader does, and typing keys through xdotool the way a keyboard does. The tests run
under session.sh, beside this module."""
import subprocess
import sys
import time

TIMEOUT = 30


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def walk(node):
    """The node and everything under it, depth first."""
    try:
        yield node
        for child in node:
            if child is not None:
                yield from walk(child)
    except Exception:  # a window closing while it is walked
        return


def wait_for(what, find):
    """Calls find until it returns something other than None, and returns that; fails the test
    after TIMEOUT seconds."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # an object going away while it is read
            found = None
        if found is not None:
            return found
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def key(*keys):
    """Types keys into whichever window has the focus."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def close_with_alt_f4(pid):
    """Activates the visible window of process pid and presses Alt+F4 on it, which the window
    manager turns into the close request that the close box sends."""
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True).stdout.split()
    if windows:
        subprocess.run(["xdotool", "windowactivate", "--sync", windows[0]], check=False)
    key("alt+F4")
