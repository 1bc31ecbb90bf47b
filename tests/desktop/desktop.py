"""What the real-window tests share: starting a program on the private display, finding it and
its windows on the accessibility bus (AT-SPI) the way a screen reader does, waiting for what it
shows, and typing keys through xdotool the way a keyboard does. The tests run under session.sh,
beside this module.

Every wait is a wait for a state (a window shown, a focus, a text), never a pause of fixed length,
and each is one step with a limit of its own: STEP seconds (DESKTOP_STEP_LIMIT, default 20), far
more than any step takes on a loaded machine, so that a test waiting for something that will not
come fails soon after the step's limit. With DESKTOP_TEST_LIMIT set (CTest sets it a little below
the test's time-out), no step lasts past that many seconds from the start of the test either.
A failing test says what it was waiting for and what it saw then (fail)."""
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

# The limit of one step, and the limit of the whole test, when one is set, and the moment it ends.
STEP = float(os.environ.get("DESKTOP_STEP_LIMIT") or 20)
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


def fail(message, process=None):
    """Ends the test as failed: says why, then what the display showed at that moment, and what
    the process is doing when one is given (report)."""
    print("FAIL: " + message, flush=True)
    report(process)
    sys.exit(1)


def remaining(timeout=None):
    """Seconds a step may still last from now: STEP (or timeout, when sooner), and no more than is
    left before the test's limit (at least one, for a last look)."""
    limit = STEP if timeout is None else min(timeout, STEP)
    if DEADLINE is not None:
        limit = min(limit, max(DEADLINE - time.monotonic(), 1.0))
    return limit


def _command_output(*command):
    """What a command prints, or why it printed nothing; never waits more than five seconds."""
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=5)
        return (done.stdout + done.stderr).rstrip() or "(nothing)"
    except (OSError, subprocess.SubprocessError) as error:
        return "(%s)" % error


def _accessible_windows():
    """The applications on the accessibility bus with their top-level windows, one line each."""
    lines = []
    try:
        from gi.repository import Atspi
        Atspi.set_timeout(2000, 5000)  # a program that no longer answers must not stall the report
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            lines.append("%s (pid %d)" % (app.name, app.get_process_id()))
            for window in app:
                if window is None:
                    continue
                states = [name for name, state in (("showing", pyatspi.STATE_SHOWING),
                                                   ("active", pyatspi.STATE_ACTIVE))
                          if has_state(window, state)]
                focus = focused(window)
                lines.append("  %s %r [%s]%s" % (window.getRoleName(), window.name, ", ".join(states),
                                                 " focus on %s %r" % (focus.getRoleName(), focus.name)
                                                 if focus is not None else ""))
    except Exception as error:  # the bus or a program gone while it is read
        lines.append("(%s)" % error)
    return "\n".join(lines) or "(no application)"


def _x_windows():
    """The display's visible X windows: id, process, place and size, title."""
    ids = _command_output("xdotool", "search", "--onlyvisible", "--name", ".").split()
    lines = []
    for window in ids if all(part.isdigit() for part in ids) else []:
        geometry = " ".join(_command_output("xdotool", "getwindowgeometry", window).split("\n")[1:]).split()
        lines.append("%s pid %s %s %r" % (window, _command_output("xdotool", "getwindowpid", window),
                                          " ".join(geometry), _command_output("xdotool", "getwindowname", window)))
    return "\n".join(lines) or "(none)"


def _process_state(process):
    """Whether the process still runs, and what each of its threads waits in, as Linux tells."""
    lines = []
    try:
        for task in sorted(os.listdir("/proc/%d/task" % process.pid), key=int):
            with open("/proc/%d/task/%s/stat" % (process.pid, task)) as stat:
                name, state = re.match(r"\d+ \((.*)\) (\S)", stat.read()).groups()
            with open("/proc/%d/task/%s/wchan" % (process.pid, task)) as wchan:
                lines.append("thread %s %r: state %s, waiting in %s" % (task, name, state, wchan.read() or "-"))
    except (OSError, AttributeError):
        lines.append("(ended, exit code %r)" % process.poll())
    return "\n".join(lines)


def _stacks(process):
    """The call stack of each of the process's threads, as gdb reads them (last in the report: it
    may take some seconds)."""
    try:
        done = subprocess.run(["gdb", "-p", str(process.pid), "-batch", "-nx", "-ex", "thread apply all bt"],
                              capture_output=True, text=True, timeout=20)
    except (OSError, subprocess.SubprocessError) as error:
        return "(%s)" % error
    return "\n".join(line for line in done.stdout.splitlines() if line.startswith(("Thread ", "#"))) or "(none)"


def report(process=None):
    """Prints what the display shows: the windows on the accessibility bus, the X windows, where
    the X pointer is, under Weston its scene graph, and the path of a picture of the screen, kept
    in DESKTOP_TEST_ARTIFACTS (CTest names a folder beside the test's) or else the working
    folder; and what the process is doing, when one is given, and where each of its threads is."""
    sections = [("Process %d" % process.pid, _process_state(process))] if process is not None else []
    sections += [("Windows on the accessibility bus", _accessible_windows()),
                ("X windows", _x_windows()),
                ("X pointer", _command_output("xdotool", "getmouselocation"))]
    if os.environ.get("WAYLAND_DISPLAY"):
        sections.append(("Weston's scene graph", _command_output("weston-debug", "scene-graph")))
    folder = os.environ.get("DESKTOP_TEST_ARTIFACTS") or os.getcwd()
    picture = os.path.join(folder, time.strftime("failure-%Y%m%d-%H%M%S.png"))
    try:
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["import", "-window", "root", picture], capture_output=True, timeout=10, check=True)
        sections.append(("Screen", picture))
    except (OSError, subprocess.SubprocessError) as error:
        sections.append(("Screen", "(no picture: %s)" % error))
    if process is not None and process.poll() is None:
        sections.append(("Stacks of process %d" % process.pid, _stacks(process)))
    for title, text in sections:
        print("--- %s:\n%s" % (title, text), flush=True)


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


def poll(find, timeout=None, interval=0.05):
    """Calls find, delivering the pending accessibility events before each call, until it returns
    something other than None, and returns that; returns None once the wait has lasted
    remaining(timeout) seconds. The calls are interval seconds apart (0 for a look that must not
    miss a state lasting a few milliseconds)."""
    deadline = time.monotonic() + remaining(timeout)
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
        time.sleep(interval)


def wait_for(what, find, timeout=None, interval=0.05):
    """What poll(find, timeout, interval) returns; fails the test when the wait ends with nothing
    found."""
    found = poll(find, timeout, interval)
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


def open_x_display(purpose):
    """Xlib and a connection to the session's display, for what xdotool cannot set; the caller
    closes it (XCloseDisplay)."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    display = x11.XOpenDisplay(None)
    if not display:
        fail("no X display " + purpose)
    return x11, display


def keys_without_repeat():
    """Turns the display's key repeat off: a key that xdotool presses and releases a moment later on
    a loaded machine would otherwise repeat, as a key held down does, and one press become two."""
    x11, display = open_x_display("to turn the key repeat off on")
    x11.XAutoRepeatOff(ctypes.c_void_p(display))
    x11.XCloseDisplay(ctypes.c_void_p(display))


def keys_repeat_as_desktops(delay=500, rate=30):
    """Turns the display's own key repeat on, as desktops have it: a key held down repeats after
    delay milliseconds, rate times a second (what `xset r rate 500 30` sets). A key the X server
    repeats comes to a program as a release and a press with one time stamp, each pair."""
    x11, display = open_x_display("to turn the key repeat on on")
    x11.XAutoRepeatOn(ctypes.c_void_p(display))
    use_core_keyboard = 0x0100
    if not x11.XkbSetAutoRepeatRate(ctypes.c_void_p(display), ctypes.c_uint(use_core_keyboard),
                                    ctypes.c_uint(delay), ctypes.c_uint(1000 // rate)):
        fail("the X server refused the key repeat's rate")
    x11.XCloseDisplay(ctypes.c_void_p(display))


def hold_key(name, seconds=1.5, server_repeat=True):
    """Holds a key down for some seconds, as a hand does, then lets it go; with server_repeat, the
    X server repeats it meanwhile as desktops have it (keys_repeat_as_desktops), and stops
    repeating keys once it is let go: on a loaded machine, a key that xdotool presses and releases
    a moment later (typing) would otherwise repeat now and then."""
    if server_repeat:
        keys_repeat_as_desktops()
    subprocess.run(["xdotool", "keydown", name], check=True)
    try:
        time.sleep(seconds)
    finally:
        subprocess.run(["xdotool", "keyup", name], check=True)
        if server_repeat:
            keys_without_repeat()


@contextlib.contextmanager
def busy_machine(workers=3):
    """Keeps every core busy for the body of a with statement: a few processes that only count,
    at the programs' own priority, as a build or another program beside them does."""
    hogs = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(workers)]
    try:
        yield
    finally:
        for hog in hogs:
            hog.kill()
            hog.wait()


def settled(what, read, quiet=1.0):
    """What read() returns once it has stayed the same for `quiet` seconds (the effects of a key
    let go, the window system's repeats among them, have all come in); fails when it keeps
    changing for a whole step."""
    deadline = time.monotonic() + remaining()
    last, since = read(), time.monotonic()
    while time.monotonic() < deadline:
        deliver_events()
        time.sleep(0.05)
        now = read()
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return now
    fail("%s kept changing: %r" % (what, last))


def extents(node):
    """The node's rectangle on the screen: (x, y, width, height)."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def click_at(x, y, button=1):
    """Moves the pointer to (x, y) and clicks there (button 4 and 5: the wheel turned up, down)."""
    # Without --sync, which waits for a motion that never comes when the pointer is there already;
    # the X server takes the move before the click all the same.
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", str(button)], check=True)


def window_place(window_id):
    """Where the X window is on the screen: its client area's top-left corner."""
    output = subprocess.run(["xdotool", "getwindowgeometry", window_id], capture_output=True, text=True,
                            check=True).stdout
    found = re.search(r"Position: (-?\d+),(-?\d+)", output)
    if not found:
        fail("no position of window %s in %r" % (window_id, output))
    return int(found.group(1)), int(found.group(2))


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
    ended; fails the test when it is still running after remaining() seconds. Alt+F4 is pressed
    again while the window is still there after some seconds, as a user would: on a loaded machine
    the window manager, still taking the window over, now and then lets the first press go."""
    deadline = time.monotonic() + remaining()
    while True:
        close_with_alt_f4(program.pid)
        try:
            return program.wait(timeout=max(min(5.0, deadline - time.monotonic()), 0.1))
        except subprocess.TimeoutExpired:
            if time.monotonic() >= deadline:
                fail("closed with Alt+F4, %s is still running" % what, program)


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
def running_with_protocol_log(program, log, env=None):
    """Runs a program as running does, in the environment env (default: this one), with what it
    says of the Wayland protocol (WAYLAND_DEBUG=client) and its standard error written to the file
    log, which app_ids reads."""
    with open(log, "w") as stderr, running(program, env=dict(env or os.environ, WAYLAND_DEBUG="client"),
                                           stderr=stderr) as process:
        yield process


def app_ids(wayland_debug_log):
    """The app ids a program gave its windows, in order, read from its WAYLAND_DEBUG=client
    output."""
    with open(wayland_debug_log, encoding="utf-8", errors="replace") as log:
        return re.findall(r'xdg_toplevel@\d+\.set_app_id\("([^"]*)"\)', log.read())


def toplevel_parents(wayland_debug_log):
    """The windows a program showed, in order, read from its WAYLAND_DEBUG=client output: for each
    xdg_toplevel it made, its title and the title of the window it was given as its parent (None
    for none). Object ids are used again once freed, so each is followed from its making on. A
    toplevel never given a title is left out: the one the program makes, on a connection of its
    own before Qt starts, to ask the compositor what room it gives windows, and never shows."""
    windows, by_id = [], {}
    made = re.compile(r'-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)')
    parent = re.compile(r'-> xdg_toplevel@(\d+)\.set_parent\((?:xdg_toplevel@(\d+)|nil)\)')
    title = re.compile(r'-> xdg_toplevel@(\d+)\.set_title\("([^"]*)"\)')
    with open(wayland_debug_log, encoding="utf-8", errors="replace") as log:
        for line in log:
            if match := made.search(line):
                by_id[match.group(1)] = {"title": None, "parent": None}
                windows.append(by_id[match.group(1)])
            elif (match := parent.search(line)) and match.group(1) in by_id:
                by_id[match.group(1)]["parent"] = by_id.get(match.group(2))
            elif (match := title.search(line)) and match.group(1) in by_id:
                by_id[match.group(1)]["title"] = match.group(2)
    return [(window["title"], window["parent"]["title"] if window["parent"] else None)
            for window in windows if window["title"] is not None]


def check_app_ids(wayland_debug_log, entry):
    """Fails unless the program gave its windows so far an app id, always the id of the desktop
    entry in the file entry; returns the ids, in order."""
    ids, entry_id = app_ids(wayland_debug_log), desktop_entry_id(entry)
    if not ids or set(ids) != {entry_id}:
        fail("app ids %r, the desktop entry is %r" % (ids, entry_id))
    return ids


# The pixels of the X display, read in this process through Xlib: a title bar takes well under a
# millisecond (ImageMagick's import takes half a second for the screen), quick enough to catch a
# window's first frame, which Qt may replace a few milliseconds later.

class _XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage, those picture() reads."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


_x_display = None


def _xlib():
    """Xlib and the connection to the session's display (DISPLAY), opened on first use."""
    global _x_display
    if _x_display is None:
        xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDefaultScreen.argtypes = [ctypes.c_void_p]
        for of_screen in (xlib.XDisplayWidth, xlib.XDisplayHeight, xlib.XRootWindow):
            of_screen.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xlib.XRootWindow.restype = ctypes.c_ulong
        xlib.XGetImage.restype = ctypes.POINTER(_XImage)
        xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                   ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        xlib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        display = xlib.XOpenDisplay(None)
        if not display:
            fail("cannot open the X display %r" % os.environ.get("DISPLAY"))
        _x_display = xlib, display
    return _x_display


def picture(left, top, width, height):
    """The display's pixels in this rectangle, as pixel(x, y) giving (red, green, blue) x pixels
    right of its left edge and y below its top."""
    xlib, display = _xlib()
    screen = xlib.XDefaultScreen(display)
    if left < 0 or top < 0 or left + width > xlib.XDisplayWidth(display, screen) \
            or top + height > xlib.XDisplayHeight(display, screen):
        fail("the picture of (%d, %d) -> (%d, %d) reaches off the screen" % (left, top, left + width, top + height))
    z_pixmap, all_planes = 2, 0xFFFFFFFF
    image = xlib.XGetImage(display, xlib.XRootWindow(display, screen), left, top, width, height, all_planes, z_pixmap)
    if not image:
        fail("no picture of (%d, %d) -> (%d, %d)" % (left, top, left + width, top + height))
    head = image.contents
    line, depth, order = head.bytes_per_line, head.bits_per_pixel, head.byte_order
    pixels = ctypes.string_at(head.data, line * height)
    xlib.XDestroyImage(image)
    if depth != 32 or order != 0:  # four bytes a pixel, least significant first: blue, green, red
        fail("unexpected picture format: %d bits a pixel, byte order %d" % (depth, order))
    return lambda x, y: (pixels[line * y + 4 * x + 2], pixels[line * y + 4 * x + 1], pixels[line * y + 4 * x])


# Qt's own Wayland title bar (Qt 6.4, "bradient"): 30 pixels high above the window, with a frame
# of 3 pixels at the sides; the title is centred on the whole width and cut off 77 pixels from the
# right edge, where the minimise button's gap begins, and 8 from the left edge, or 35 when a window
# icon stands there. The close box is a cross of two lines 2 pixels wide, centred 17 pixels from the
# right edge and 15 from the top: CLOSE_BOX_ARMS are pixels on its arms, CLOSE_BOX_GAPS pixels
# between them, as (pixels left of the right edge, pixels below the top).
TITLE_BAR_HEIGHT = 30
TITLE_CUT_OFF_RIGHT = 77
TITLE_CUT_OFF_LEFT_WITH_ICON = 35
CLOSE_BOX_ARMS = [(20, 12), (15, 12), (20, 17), (15, 17)]
CLOSE_BOX_GAPS = [(17, 11), (18, 18), (21, 15), (14, 14)]


def title_bar(view):
    """The picture of the view's title bar, pixel(x, y) relative to the view's top-left corner."""
    return picture(view.left, view.top, view.right - view.left, TITLE_BAR_HEIGHT)


def darker(colour, than):
    """Whether a colour is clearly darker than another: by more than 60 in its three parts together."""
    return sum(than) - sum(colour) > 60


def title_ink(view, bar=None):
    """The columns of the view's title bar (in the picture bar, or in one taken now), relative to
    the view's left edge, in which the title is drawn (grey pixels darker than the bar), between the
    place of a window icon and the cut-off before the buttons."""
    pixel = bar or title_bar(view)
    background = pixel(4, 2)
    columns = []
    for x in range(TITLE_CUT_OFF_LEFT_WITH_ICON, view.right - view.left - TITLE_CUT_OFF_RIGHT + 1):
        for y in range(4, TITLE_BAR_HEIGHT - 4):
            red, green, blue = pixel(x, y)
            if red == green == blue and darker((red, green, blue), background):
                columns.append(x)
                break
    return columns


def close_box_drawn(view, bar):
    """Whether the picture bar of the view's title bar shows Qt's close box: its arms darker than
    the bar, the gaps between them the bar's own colour. Before Weston has painted the window, the
    picture shows what lies beneath."""
    width, background = view.right - view.left, bar(4, 2)
    return (all(darker(bar(width - x, y), background) for x, y in CLOSE_BOX_ARMS)
            and all(bar(width - x, y) == background for x, y in CLOSE_BOX_GAPS))


def whole_title_problem(view, bar=None):
    """Why the view's title is not wholly shown in Qt's title bar (in the picture bar, or in one
    taken now), or None when it is: drawn centred on the view, it must end at least a space
    (6 pixels) before the cut-off. A title cut off at the right edge ends at the cut-off, or, cut
    in a space between words, is no longer centred."""
    ink = title_ink(view, bar)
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


def buffers_attached(wayland_debug_log):
    """The sizes (width, height) of the buffers a program attached to each of its top-level
    windows' surfaces, one list a window in the order the windows were made, read from its
    WAYLAND_DEBUG=client output: what each window showed, frame by frame."""
    sizes, surfaces, windows, live = {}, {}, [], {}
    with open(wayland_debug_log, encoding="utf-8", errors="replace") as log:
        for line in log:
            if " -> " not in line:
                continue  # an event from the compositor
            created = re.search(r"create_buffer\(new id wl_buffer@(\d+), -?\d+, (\d+), (\d+),", line)
            shell = re.search(r"get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", line)
            toplevel = re.search(r"xdg_surface@(\d+)\.get_toplevel\(", line)
            attached = re.search(r"wl_surface@(\d+)\.attach\(wl_buffer@(\d+),", line)
            destroyed = re.search(r"wl_surface@(\d+)\.destroy\(\)", line)
            if created:
                sizes[created.group(1)] = (int(created.group(2)), int(created.group(3)))
            elif shell:
                surfaces[shell.group(1)] = shell.group(2)
            elif toplevel and toplevel.group(1) in surfaces:
                windows.append([])
                live[surfaces[toplevel.group(1)]] = windows[-1]
            elif attached and attached.group(1) in live and attached.group(2) in sizes:
                live[attached.group(1)].append(sizes[attached.group(2)])
            elif destroyed:
                live.pop(destroyed.group(1), None)
    return windows


def focus_frame_drawn(view, control, frame=(3, 30)):
    """Whether the push button control, in the window Weston shows as view, is drawn with the focus
    frame of Qt's style: a border in the highlight's blue rather than grey, all round. frame is
    the width of the left edge and the height of the title bar Qt draws round the window."""
    extents = control.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    left, top = view.left + frame[0] + extents.x, view.top + frame[1] + extents.y
    pixel = picture(left, top, extents.width, extents.height)
    ring = [(x, y) for x in range(extents.width) for y in range(extents.height)
            if min(x, y, extents.width - 1 - x, extents.height - 1 - y) < 2]
    blue = sum(1 for x, y in ring if pixel(x, y)[2] - pixel(x, y)[0] > 50)
    return blue * 2 >= len(ring)


def caption_sharpness_problem(view, scale):
    """Why the title in the view's title bar is not drawn sharp on an output at this scale (the
    display's pixels per output unit), or None when it is; also when no title is drawn yet. The
    middle half of the bar, where Qt centres the title, is read in the display's own pixels. A
    window drawn at the output's scale has letters whose edges step from the bar's colour to the
    ink's between two neighbouring pixels. A window drawn at a smaller scale and enlarged by the
    compositor has either softened edges (at most about half that step between neighbours) or, when
    enlarged pixel by pixel, letters made of whole blocks of scale x scale pixels."""
    width = (view.right - view.left) * scale
    left, top = view.left * scale + width // 4, view.top * scale
    columns, rows = width // 2, TITLE_BAR_HEIGHT * scale
    pixel = picture(left, top, columns, rows)
    grey = [[sum(pixel(x, y)) // 3 for x in range(columns)] for y in range(rows)]
    background = grey[2][0]
    darkest = min(min(row) for row in grey)
    if background - darkest < 100:
        return "no title drawn in %r" % view
    step = max(abs(row[x + 1] - row[x]) for row in grey for x in range(columns - 1))
    blocks = inked = 0
    for y in range(0, rows - scale + 1, scale):
        for x in range(0, columns - scale + 1, scale):
            block = {grey[y + dy][x + dx] for dy in range(scale) for dx in range(scale)}
            if block != {background}:
                inked += 1
                blocks += len(block) == 1
    if step < 0.75 * (background - darkest):
        return "the title of %r is soft: neighbouring pixels differ by at most %d of %d" % (
            view, step, background - darkest)
    if blocks * 2 > inked:
        return "the title of %r is enlarged: %d of its %d blocks of %d x %d pixels are one colour" % (
            view, blocks, inked, scale, scale)
    return None


def weston_pointer():
    """Where Weston shows its pointer's picture, (left, top, right, bottom) on the output, as
    `weston-debug scene-graph` lists the cursor's view; None while it shows none."""
    text = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True, check=True).stdout
    match = re.search(r"\(role wl_pointer-cursor,.*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", text)
    return tuple(int(match.group(i)) for i in range(1, 5)) if match else None


def display_size():
    width, height = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                                   check=True).stdout.split()
    return int(width), int(height)


def weston_pointer_to(x, y):
    """Moves the pointer to (x, y) as Weston sees it, and returns whether Weston shows it there.
    Weston's X11 back-end moves its own pointer by the X pointer's motion from where it last saw
    it, and learns where that is only when the X pointer enters its window: when that entering
    went unseen (the pointer was already in place when the window appeared), its pointer is off by
    where it started, and clicks land elsewhere whatever the X pointer does. Pushed against the
    top-left, then the bottom-right corner of the display, both pointers stop at the same edges,
    and from there they move together."""
    width, height = display_size()
    for corner_x, corner_y in ((0, 0), (width - 1, height - 1), (x, y)):
        subprocess.run(["xdotool", "mousemove", "--sync", str(corner_x), str(corner_y)], check=True)
    # Weston shows the pointer's picture with the picture's hot spot at the pointer.
    box = poll(lambda: (lambda b: b if b and b[0] <= x < b[2] and b[1] <= y < b[3] else None)(weston_pointer()),
               timeout=2)
    return box is not None


def first_title_bar(pid, title, what):
    """The first picture of Qt's title bar with a title in it on the window of process pid with this
    title, taken as soon as Weston's scene graph has the window (so look right after the click or
    key that opens it): (view, picture). Pictures taken before Weston has painted the window show
    what lies beneath and are passed over, and so is a title bar without its title, which is no
    drawing of the title yet. Qt draws the title bar again when the window is activated, a few
    milliseconds after its first frame: the picture is the first drawing when it comes soon enough,
    otherwise a later one."""
    view = wait_for(what + " in Weston's scene graph", lambda: view_of(pid, title), interval=0)

    def drawn():
        bar = title_bar(view)
        return bar if close_box_drawn(view, bar) and title_ink(view, bar) else None
    return view, wait_for(what + ": Qt's title bar drawn with its title", drawn, interval=0)


def first_title_problem(first, later):
    """Why the first picture of a window's title bar (first, as first_title_bar took it) does not
    show the whole title, or None when it does; later is a (view, picture) of the same window
    whose title whole_title_problem finds wholly shown. The first drawing may be centred by another
    width than later ones, so it need not be centred; but it is the same text in the same font: a
    whole title spans at least as many columns as later, and stops short of the cut-off, which a
    title cut there reaches. (Drawn before the window is active, the first title is paler: the faint
    pixels at each end of it may not count as ink, hence two pixels of leeway; on a busy machine
    the picture may catch the bar as its next drawing begins, wider, never narrower.)"""
    (view, bar), (later_view, later_bar) = first, later
    ink, whole = title_ink(view, bar), title_ink(later_view, later_bar)
    cut_off = view.right - view.left - TITLE_CUT_OFF_RIGHT
    if ink[-1] >= cut_off - 1:
        return "first drawing of the title of %r: drawn up to %d, the cut-off is at %d" % (view, ink[-1], cut_off)
    if (whole[-1] - whole[0]) - (ink[-1] - ink[0]) > 2:
        return "first drawing of the title of %r: drawn from %d to %d, the whole title from %d to %d" % (
            view, ink[0], ink[-1], whole[0], whole[-1])
    return None


def close_with_close_box(program, view, what="the program", log=None, locate=None):
    """Clicks the close box of Qt's title bar on the view (18 pixels square, 8 from the right edge,
    centred in the title bar) through Weston's seat, once Weston's pointer is on it; fails the test
    unless the program then ends with exit code 0 within a step, showing what the program wrote to
    its log (its standard error, without the protocol lines of WAYLAND_DEBUG) when it did not. A
    click that does not end the program (one that reached the window while the compositor was
    still mapping it) is repeated, at the place locate() then gives when given."""
    code = None
    deadline = time.monotonic() + remaining()
    while code is None:
        x, y = view.right - 8 - 9, view.top + TITLE_BAR_HEIGHT // 2
        if not weston_pointer_to(x, y):
            print("Weston's pointer is not at (%d, %d): %r" % (x, y, weston_pointer()), flush=True)
        subprocess.run(["xdotool", "click", "1"], check=True)
        try:
            code = program.wait(timeout=max(min(5.0, deadline - time.monotonic()), 0.1))
        except subprocess.TimeoutExpired:
            if time.monotonic() >= deadline:
                fail("its close box clicked, %s is still running" % what, program)
            view = (locate() if locate else None) or view
    if code != 0:
        if log:
            with open(log, encoding="utf-8", errors="replace") as written:
                sys.stdout.write("".join(line for line in written if not line.startswith("[")))
        fail("its close box clicked, %s ended with exit code %d" % (what, code))
