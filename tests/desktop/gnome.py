"""What the tests under GNOME Shell (session.sh --gnome) read from the shell and how they give
input: where the compositor put each window and what stacks above what, read through the shell's
Eval (which the tests' extension opens); the monitor's scale, set through mutter's DisplayConfig;
keys and clicks, given through mutter's remote desktop, as a remote user's devices give them."""
import json
import time

from gi.repository import Gio, GLib

from desktop import fail, remaining

_bus = None


def _session_bus():
    global _bus
    if _bus is None:
        _bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    return _bus


def _call(name, path, interface, method, arguments=None, reply=None):
    return _session_bus().call_sync(name, path, interface, method, arguments,
                                    GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE,
                                    int(remaining(10) * 1000), None)


def shell(script):
    """What the JavaScript expression `script` evaluates to in the shell (which passes it as JSON)."""
    ok, result = _call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                       GLib.Variant("(s)", (script,)), "(bs)").unpack()
    if not ok:
        fail("the shell could not evaluate %r: %s" % (script, result))
    return json.loads(result) if result else None


_WINDOWS = """global.display.sort_windows_by_stacking(global.display.list_all_windows()).reverse().map(w => {
    const f = w.get_frame_rect(), p = w.get_transient_for();
    return {title: w.get_title(), app_id: w.get_wm_class(), pid: w.get_pid(), focus: w.has_focus(),
            frame: [f.x, f.y, f.width, f.height], parent: p ? p.get_title() : null,
            minimized: w.minimized, maximized: w.get_maximized()}; })"""


def windows():
    """The windows the shell manages, topmost first: title, app_id, pid, focus, frame ([x, y,
    width, height] in the shell's coordinates, title bar and frame included), parent's title,
    minimized, maximized."""
    return shell(_WINDOWS)


def work_area():
    """The primary monitor's area that windows may take ([x, y, width, height], in the shell's
    coordinates: without the top bar), its whole area, and its scale."""
    return shell("""(() => { const m = global.display.get_primary_monitor(),
        w = Main.layoutManager.getWorkAreaForMonitor(m), g = global.display.get_monitor_geometry(m);
        return {work: [w.x, w.y, w.width, w.height], monitor: [g.x, g.y, g.width, g.height],
                scale: global.display.get_monitor_scale(m)}; })()""")


def outside(frame, area):
    """How far the frame runs past each side of the area, where it does: a list of texts, empty
    when the whole frame lies in the area."""
    x, y, width, height = frame
    left, top, area_width, area_height = area
    sides = [("left", left - x), ("top", top - y), ("right", x + width - left - area_width),
             ("bottom", y + height - top - area_height)]
    return ["%d px past the %s" % (by, side) for side, by in sides if by > 0]


def window_of(pid, title=None):
    """The shell's window of process pid (with this title, when one is given), or None."""
    return next((w for w in windows() if w["pid"] == pid and (title is None or w["title"] == title)), None)


def set_scale(scale):
    """Gives the monitor the scale `scale`, in mutter's own (physical) layout, for this session."""
    serial, monitors, logical, _ = _call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                                         "org.gnome.Mutter.DisplayConfig", "GetCurrentState", None,
                                         "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})").unpack()
    connector = monitors[0][0][0]
    mode = next(m[0] for m in monitors[0][1] if m[6].get("is-current"))
    if scale not in next(m[5] for m in monitors[0][1] if m[0] == mode):
        fail("mutter offers the scales %r for the mode %s, not %r"
             % (next(m[5] for m in monitors[0][1] if m[0] == mode), mode, scale))
    config = GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})",
                          (serial, 1, [(0, 0, float(scale), 0, True, [(connector, mode, {})])], {}))
    _call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig", "org.gnome.Mutter.DisplayConfig",
          "ApplyMonitorsConfig", config)
    deadline = time.monotonic() + remaining(10)
    while work_area()["scale"] != scale:
        if time.monotonic() >= deadline:
            fail("the monitor's scale is %r, not %r, after it was set" % (work_area()["scale"], scale))
        time.sleep(0.1)


def launch_token(name):
    """A launch token the shell makes as it does when it starts a program from its search
    (XDG_ACTIVATION_TOKEN on Wayland): the shell then shows the launch as under way until a window
    is activated with it."""
    return shell("""global.create_app_launch_context(global.display.get_current_time_roundtrip(), -1).get_startup_notify_id(
        Gio.AppInfo.create_from_commandline('true', %s, 0), [])""" % json.dumps(name))


def show_overview(shown):
    """Opens the shell's overview (where its search is) or closes it, and waits until it has."""
    shell("Main.overview.%s()" % ("show" if shown else "hide"))
    deadline = time.monotonic() + remaining(10)
    while shell("Main.overview.visible") != shown:
        if time.monotonic() >= deadline:
            fail("the overview did not %s" % ("open" if shown else "close"))
        time.sleep(0.1)


def launches():
    """The ids of the launches the shell shows as under way (its spinner turns beside the
    program's name in the top bar): those not completed yet."""
    return shell("Shell.WindowTracker.get_default().get_startup_sequences()"
                 ".filter(s => !s.get_completed()).map(s => s.get_id())")


def close_window(pid, title=None):
    """Asks the window of process pid (with this title, when one is given) to close, as its title
    bar's close box does."""
    if not shell("""(() => { const w = global.display.list_all_windows().find(
            w => w.get_pid() == %d && (%s === null || w.get_title() == %s));
        if (!w) return false; w.delete(global.get_current_time()); return true; })()"""
                 % (pid, json.dumps(title), json.dumps(title))):
        fail("no window %r of process %d to close" % (title, pid))


# Linux's input codes of the mouse buttons (linux/input-event-codes.h).
BUTTON_LEFT = 0x110
# X keysyms of the keys the tests press, by xdotool's names.
_KEYSYMS = {"Return": 0xff0d, "Tab": 0xff09, "Up": 0xff52, "Down": 0xff54, "Left": 0xff51, "Right": 0xff53,
            "space": 0x20, "Escape": 0xff1b, "shift": 0xffe1, "alt": 0xffe9, "ctrl": 0xffe3, "BackSpace": 0xff08,
            "KP_Enter": 0xff8d}


class RemoteInput:
    """A session of mutter's remote desktop: keys and the pointer, delivered by the compositor as
    from a device of its own. The session stays open as long as the tests give input (a window
    turns inactive when it closes)."""

    def __init__(self):
        path = _call("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                     "org.gnome.Mutter.RemoteDesktop", "CreateSession", None, "(o)").unpack()[0]
        self._path = path
        self._method("Start")
        # The compositor gives the seat a keyboard and a pointer with their first events: a key
        # pressed before a program's window has the keyboard would otherwise be its first.
        self._keysym("shift", True)
        self._keysym("shift", False)
        self._method("NotifyPointerMotionRelative", GLib.Variant("(dd)", (1.0, 1.0)))

    def _method(self, name, arguments=None):
        _call("org.gnome.Mutter.RemoteDesktop", self._path, "org.gnome.Mutter.RemoteDesktop.Session", name,
              arguments)

    def _keysym(self, name, pressed):
        keysym = _KEYSYMS.get(name)
        if keysym is None:
            keysym = ord(name) if len(name) == 1 and ord(name) < 0x100 else 0x1000000 + ord(name)
        self._method("NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)))

    def key(self, *chords):
        """Presses each chord in turn, as xdotool key names them ("Tab", "shift+Tab")."""
        for chord in chords:
            names = chord.split("+")
            for name in names:
                self._keysym(name, True)
            for name in reversed(names):
                self._keysym(name, False)

    def type_text(self, text, delay=30):
        for character in text:
            self.key(character)
            time.sleep(delay / 1000)

    def click(self, x, y):
        """Moves the pointer to (x, y) of the shell's coordinates and clicks the left button there.
        The pointer moves by relative motions (absolute ones need a screen cast), which the shell
        counts in logical pixels: at a scale, one of them is several of the shell's."""
        at = self._pointer_after(None)
        step = [1.0, 1.0]  # the shell's pixels per pixel of motion, along each axis
        for _ in range(8):
            if at == [x, y]:
                break
            motion = [(target - now) / along for target, now, along in zip((x, y), at, step)]
            self._method("NotifyPointerMotionRelative", GLib.Variant("(dd)", (motion[0], motion[1])))
            before, at = at, self._pointer_after(at)
            for axis in (0, 1):
                if abs(motion[axis]) >= 1 and at[axis] != before[axis]:
                    step[axis] = (at[axis] - before[axis]) / motion[axis]
        if at != [x, y]:
            fail("the pointer is at %r, not at (%d, %d), after moving it there" % (at, x, y))
        self._method("NotifyPointerButton", GLib.Variant("(ib)", (BUTTON_LEFT, True)))
        self._method("NotifyPointerButton", GLib.Variant("(ib)", (BUTTON_LEFT, False)))

    @staticmethod
    def _pointer_after(before):
        """Where the pointer is once the shell has taken in a motion from `before` (None: now): the
        shell moves it a moment after the motion arrives, so its place is read until it has
        changed and then holds (at most a second)."""
        deadline = time.monotonic() + 1
        at = shell("global.get_pointer().slice(0, 2)")
        while time.monotonic() < deadline:
            time.sleep(0.03)
            again = shell("global.get_pointer().slice(0, 2)")
            if again == at and at != before:
                break
            at = again
        return at

    def stop(self):
        self._method("Stop")
