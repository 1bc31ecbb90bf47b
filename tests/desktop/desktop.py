"""What the real-window tests share: starting a program on the private display, finding it and
its windows on the accessibility bus (AT-SPI) the way a screen reader does, waiting for what it
shows, and typing keys through xdotool the way a keyboard does. The tests run under session.sh,
beside this module.

Every wait is a wait for a state (a window shown, a focus, a text), never a pause of fixed length.
With DESKTOP_TEST_LIMIT set (CTest sets it a little below the test's time-out), one limit bounds
the whole test instead of each wait: that many seconds from the start of the test, so that a
loaded machine only makes the test slower, while a test that does get stuck still says what it was
waiting for. Without it, each wait may last TIMEOUT seconds."""
import contextlib
import ctypes
import json
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 60
# The limit of the whole test, when one is set, and the moment it ends.
LIMIT = float(os.environ["DESKTOP_TEST_LIMIT"]) if os.environ.get("DESKTOP_TEST_LIMIT") else None
DEADLINE = time.monotonic() + LIMIT if LIMIT is not None else None


def expected_texts():
    """What the two programs must show, from tests/expected/texts.json (EXPECTED_TEXTS names it when
    set): the designed texts and the quiz's right answers, written once for every test."""
    path = os.environ.get("EXPECTED_TEXTS") or os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                             "..", "expected", "texts.json")
    with open(path, encoding="utf-8") as texts:
        return json.load(texts)


EXPECTED = expected_texts()
QUIZ = EXPECTED["quiz"]
GEOMETRY = EXPECTED["geometry"]


def filled(text, *values):
    """The text with %1, %2... replaced by the values."""
    return re.sub(r"%(\d)", lambda mark: str(values[int(mark.group(1)) - 1]), text)


def as_shown(text):
    """A text as a box or label shows it: each carriage return a line break."""
    return text.replace("\r\n", "\n").replace("\r", "\n")


def heading(number):
    """The heading over question 1 to 15 of the quiz."""
    return QUIZ["first heading"] if number == 1 else filled(QUIZ["heading"], number)


def option_names(number):
    """The options of question 1 to 15 from the top down as a screen reader names them: each
    caption, and punctuation alone followed by its words."""
    question = QUIZ["questions"][number - 1]
    return question.get("options named", question.get("options", []))


def choice_announced(number, option):
    """What a screen reader is told when option 1 to 4 of question 1 to 15 is chosen: the option
    in words where its name says it in words (after its caption), else its caption."""
    caption = QUIZ["questions"][number - 1]["options"][option - 1]
    words = option_names(number)[option - 1][len(caption):].strip()
    return filled(QUIZ["choice announced"], words or caption)


def is_result(text):
    """Whether a label's text is the quiz's result, whatever its score and grade."""
    pattern = re.escape(as_shown(QUIZ["result"])).replace("%1", r"\d+").replace("%2", ".*")
    return re.fullmatch(pattern, text, re.S) is not None


def dialog_captions(command):
    """The captions of a Geomka command's input dialogs in the order it asks: "centroid",
    "segment", "triangle"."""
    return [GEOMKA_PROMPTS[name] for name in GEOMETRY["dialogs"][command]]


GEOMKA_PROMPTS = GEOMETRY["prompts"]


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def remaining():
    """Seconds a wait may still last: those left before the test's limit (at least one, for a
    last look), or TIMEOUT when the test has none."""
    return TIMEOUT if DEADLINE is None else max(DEADLINE - time.monotonic(), 1.0)


def walk(node):
    """The node and everything under it, depth first."""
    try:
        yield node
        for child in node:
            if child is not None:
                yield from walk(child)
    except Exception:  # a window closing while it is walked
        return


def deliver_events():
    """Hands the accessibility events that have come in so far (a window shown, a state changed)
    to the listeners registered with pyatspi.Registry.registerEventListener: they reach a listener
    only while GLib's main context runs, which every wait lets it do between its looks."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def poll(find, timeout=None):
    """Calls find, delivering the pending accessibility events before each call, until it returns
    something other than None, and returns that; returns None once the wait has lasted remaining()
    seconds (or timeout seconds, when that is sooner)."""
    deadline = time.monotonic() + (remaining() if timeout is None else min(timeout, remaining()))
    while True:
        deliver_events()
        try:
            found = find()
        except Exception:  # an object going away while it is read
            found = None
        if found is not None:
            return found
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.05)


def wait_for(what, find, timeout=None):
    """What poll(find, timeout) returns; fails the test when the wait ends with nothing found."""
    found = poll(find, timeout)
    if found is None:
        fail("timed out waiting for " + what)
    return found


def wait_for_none(what, find):
    """Waits until find returns None (a window closed, a control gone)."""
    wait_for(what, lambda: True if find() is None else None)


def start(program, *arguments, **options):
    """Starts a program in the session's private folder (so that no file of the caller's, such as
    points.txt, is read) and returns its subprocess.Popen."""
    return subprocess.Popen([os.path.abspath(program), *arguments], cwd=os.environ.get("TMPDIR", "/tmp"),
                            **options)


def stop(program):
    """Ends a program that is still running, at the end of a test however it went."""
    if program.poll() is None:
        program.kill()
        program.wait()


@contextlib.contextmanager
def running(program, *arguments, **options):
    """Starts a program as start does for the body of a with statement, and gives the body its
    subprocess.Popen; ends it as stop does when the body ends, however it ends."""
    process = start(program, *arguments, **options)
    try:
        yield process
    finally:
        stop(process)


def application(pid):
    """The accessible application of process pid, or None while it is not on the bus."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def wait_for_application(program, what="the program"):
    """The accessible application of a started program, once it is on the bus."""
    return wait_for(what + " on the accessibility bus", lambda: application(program.pid))


def wait_for_window(program, title, what="the program"):
    """The started program's accessible application and its shown top-level window with this
    title, once both are on the bus."""
    app = wait_for_application(program, what)
    return app, wait_for("the window %r" % title, lambda: window_named(app, title))


def has_state(node, state):
    return node.getState().contains(state)


def wait_for_state(what, node, state, present=True):
    """Waits until the node has the state (or, with present=False, no longer has it)."""
    wait_for(what, lambda: True if has_state(node, state) == present else None)


def shown(node):
    return has_state(node, pyatspi.STATE_SHOWING)


def top_windows(app, *roles):
    """The application's shown top-level windows (of these roles, when any are given)."""
    return [w for w in app if w is not None and shown(w) and (not roles or w.getRole() in roles)]


def window_named(app, name, *roles):
    """The shown top-level window with this title (and one of these roles, when any are given),
    or None."""
    for window in top_windows(app, *roles):
        if window.name == name:
            return window
    return None


def find(root, role, name):
    """The first shown node under root with this role and name, or None."""
    for node in walk(root):
        if node.getRole() == role and node.name == name and shown(node):
            return node
    return None


def focused(root, role=None):
    """The node under root that has the keyboard focus (of this role, when one is given), or None."""
    for node in walk(root):
        if (role is None or node.getRole() == role) and has_state(node, pyatspi.STATE_FOCUSED):
            return node
    return None


def text_of(node):
    """The whole text of a node that offers the text interface ("" for one that does not)."""
    try:
        text = node.queryText()
    except NotImplementedError:
        return ""
    return text.getText(0, -1)


def keys_without_repeat():
    """Turns the display's key repeat off: a key that xdotool presses and releases a moment later on
    a loaded machine would otherwise repeat, as a key held down does, and one press become two."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    display = x11.XOpenDisplay(None)
    if not display:
        fail("no X display to turn the key repeat off on")
    x11.XAutoRepeatOff(ctypes.c_void_p(display))
    x11.XCloseDisplay(ctypes.c_void_p(display))


def key(*keys):
    """Types keys into whichever window has the focus."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def type_text(text, delay=30):
    """Types text key by key, delay milliseconds apart, into whichever window has the focus."""
    subprocess.run(["xdotool", "type", "--delay", str(delay), text], check=True)


def x_window(pid):
    """The X window id of process pid's visible window, once there is one."""
    return wait_for("a window of process %d" % pid, lambda: next(iter(subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
        capture_output=True, text=True).stdout.split()), None))


def close_with_alt_f4(pid):
    """Activates the visible window of process pid and presses Alt+F4 on it, which the window
    manager turns into the close request that the close box sends."""
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True).stdout.split()
    if windows:
        subprocess.run(["xdotool", "windowactivate", "--sync", windows[0]], check=False)
    key("alt+F4")


class _ClientMessage(ctypes.Structure):
    """Xlib's XClientMessageEvent with 32-bit data, padded to the size of an XEvent."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


def request_close(pid):
    """Asks the window manager to close the visible window of process pid, as a taskbar's or a
    title bar's close button does (_NET_CLOSE_WINDOW), without a key: a key pressed as the
    program ends may still be in Qt's accessibility bridge, which then reports it as a leak."""
    window = int(x_window(pid))
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    display = ctypes.c_void_p(x11.XOpenDisplay(None))
    if not display:
        fail("no X display to ask for the window's closing on")
    message = _ClientMessage(type=33, send_event=1, window=window, format=32,  # ClientMessage
                             message_type=x11.XInternAtom(display, b"_NET_CLOSE_WINDOW", 0))
    message.data[1] = 2  # from a pager or a taskbar, on the user's behalf
    substructure = (1 << 19) | (1 << 20)  # SubstructureNotifyMask | SubstructureRedirectMask
    x11.XSendEvent(display, ctypes.c_ulong(x11.XDefaultRootWindow(display)), 0, ctypes.c_long(substructure),
                   ctypes.byref(message))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def close(program, what="the program"):
    """Closes the started program's window with Alt+F4 and returns its exit code once it has
    ended; fails the test when it is still running after remaining() seconds."""
    close_with_alt_f4(program.pid)
    try:
        return program.wait(timeout=remaining())
    except subprocess.TimeoutExpired:
        fail("closed with Alt+F4, %s is still running" % what)


def close_cleanly(program, what="the program"):
    """Closes the started program's window with Alt+F4; fails the test unless it then ends with
    exit code 0."""
    code = close(program, what)
    if code != 0:
        fail("closed with Alt+F4, %s ended with exit code %d" % (what, code))


# Under Weston (session.sh --weston): what the compositor shows, read from its scene graph and from
# the picture of its output.

class View:
    """A window as Weston shows it: its title, its app id, its process and where it lies on the
    output (right and bottom exclusive), frame and title bar included."""

    def __init__(self, title, app_id, pid, left, top, right, bottom):
        self.title, self.app_id, self.pid = title, app_id, pid
        self.left, self.top, self.right, self.bottom = left, top, right, bottom

    def __repr__(self):
        return "%r of %s (pid %d) at (%d, %d) -> (%d, %d)" % (
            self.title, self.app_id, self.pid, self.left, self.top, self.right, self.bottom)


def weston_scene():
    """The output's size (width, height) and the top-level windows on it, topmost first, as
    `weston-debug scene-graph` lists them."""
    text = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                          check=True).stdout
    output = re.search(r"^Output 0 .*?\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)",
                       text, re.M | re.S)
    size = (int(output.group(3)) - int(output.group(1)), int(output.group(4)) - int(output.group(2)))
    views = []
    for match in re.finditer(r"View \d+ \(role xdg_toplevel, PID (\d+), surface ID \d+, "
                             r"top-level window '(.*)' of (\S*), 0x[0-9a-f]+\):\n"
                             r"\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", text):
        pid, title, app_id = int(match.group(1)), match.group(2), match.group(3)
        views.append(View(title, app_id, pid, *(int(match.group(i)) for i in range(4, 8))))
    return size, views


def view_of(pid, title):
    """The window of process pid with this title as Weston shows it, or None."""
    for view in weston_scene()[1]:
        if view.pid == pid and view.title == title:
            return view
    return None


def desktop_entry_id(path):
    """The id of the desktop entry in this file: its name without ".desktop"."""
    return os.path.basename(path)[:-len(".desktop")]


@contextlib.contextmanager
def running_with_protocol_log(program, log):
    """Runs a program as running does, with what it says of the Wayland protocol (WAYLAND_DEBUG=client)
    and its standard error written to the file log, which app_ids reads."""
    with open(log, "w") as stderr, running(program, env=dict(os.environ, WAYLAND_DEBUG="client"),
                                           stderr=stderr) as process:
        yield process


def app_ids(wayland_debug_log):
    """The app ids a program gave its windows, in order, read from its WAYLAND_DEBUG=client
    output."""
    with open(wayland_debug_log, encoding="utf-8", errors="replace") as log:
        return re.findall(r'xdg_toplevel@\d+\.set_app_id\("([^"]*)"\)', log.read())


def check_app_ids(wayland_debug_log, entry):
    """Fails unless the program gave its windows so far an app id, always the id of the desktop
    entry in the file entry; returns the ids, in order."""
    ids, entry_id = app_ids(wayland_debug_log), desktop_entry_id(entry)
    if not ids or set(ids) != {entry_id}:
        fail("app ids %r, the desktop entry is %r" % (ids, entry_id))
    return ids


def screenshot():
    """The display's picture as (width, height, pixel), pixel(x, y) giving (red, green, blue)."""
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    magic, size, depth, pixels = data.split(b"\n", 3)
    width, height = map(int, size.split())
    if magic != b"P6" or depth != b"255":
        fail("unexpected picture format %r %r" % (magic, depth))
    return width, height, lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


# Qt's own Wayland title bar (Qt 6.4, "bradient"): 30 pixels high above the window, with a frame
# of 3 pixels at the sides; the title is centred on the whole width and cut off 77 pixels from the
# right edge, where the minimise button's gap begins, and 8 from the left edge, or 35 when a window
# icon stands there.
TITLE_BAR_HEIGHT = 30
TITLE_CUT_OFF_RIGHT = 77
TITLE_CUT_OFF_LEFT_WITH_ICON = 35


def title_ink(view):
    """The columns of the view's title bar, relative to the view's left edge, in which the title is
    drawn (grey pixels darker than the bar), between the place of a window icon and the cut-off
    before the buttons."""
    _, _, pixel = screenshot()
    bar = pixel(view.left + 4, view.top + 2)
    columns = []
    for x in range(view.left + TITLE_CUT_OFF_LEFT_WITH_ICON, view.right - TITLE_CUT_OFF_RIGHT + 1):
        for y in range(view.top + 4, view.top + TITLE_BAR_HEIGHT - 4):
            red, green, blue = pixel(x, y)
            if red == green == blue and sum(bar) - (red + green + blue) > 60:
                columns.append(x - view.left)
                break
    return columns


def whole_title_problem(view):
    """Why the view's title is not wholly shown in Qt's title bar, or None when it is: drawn
    centred on the view, it must end at least a space (6 pixels) before the cut-off. A title cut
    off at the right edge ends at the cut-off, or, cut in a space between words, is no longer
    centred."""
    ink = title_ink(view)
    if not ink:
        return "no title drawn in %r" % view
    width = view.right - view.left
    cut_off = width - TITLE_CUT_OFF_RIGHT
    if ink[-1] > cut_off - 6:
        return "title of %r drawn up to %d, the cut-off is at %d" % (view, ink[-1], cut_off)
    centre_offset = (ink[0] + ink[-1] + 1) - width
    if abs(centre_offset) > 4:
        return "title of %r drawn from %d to %d, not centred on the width %d" % (view, ink[0], ink[-1], width)
    return None


def close_with_close_box(program, view, what="the program", log=None, locate=None):
    """Clicks the close box of Qt's title bar on the view (18 pixels square, 8 from the right edge,
    centred in the title bar) through Weston's seat; fails the test unless the program then ends
    with exit code 0, showing what the program wrote to its log (its standard error, without the
    protocol lines of WAYLAND_DEBUG) when it did not. A click that does not end the program (one
    that reached the window while the compositor was still mapping it) is repeated, at the place
    locate() then gives when given, until the test's time is up."""
    code = None
    while code is None:
        subprocess.run(["xdotool", "mousemove", str(view.right - 8 - 9), str(view.top + TITLE_BAR_HEIGHT // 2),
                        "click", "1"], check=True)
        try:
            code = program.wait(timeout=min(5.0, remaining()))
        except subprocess.TimeoutExpired:
            if remaining() <= 1.0:
                fail("its close box clicked, %s is still running" % what)
            view = (locate() if locate else None) or view
    if code != 0:
        if log:
            with open(log, encoding="utf-8", errors="replace") as written:
                sys.stdout.write("".join(line for line in written if not line.startswith("[")))
        fail("its close box clicked, %s ended with exit code %d" % (what, code))
