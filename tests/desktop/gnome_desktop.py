#!/usr/bin/env python3
"""Both programs under GNOME Shell 43 (mutter) on Wayland, as a new user meets them there, in one
shell on a virtual monitor of 1920 x 1080, at 100 % and then at 200 % (mutter's own layout, in the
monitor's pixels). What the compositor does is read from the shell (gnome.py); keys and clicks go
through mutter's remote desktop.

- The launch completes: Geomka, started as the shell's search starts a program (from the overview,
  with the launch token the shell makes in XDG_ACTIVATION_TOKEN), activates its window with that
  token while the overview is still up, after which the shell no longer shows the launch as under
  way.
- Each program opens natively on Wayland with its desktop entry's id as its app id, and its whole
  window, frame and title bar's buttons included, lies in the monitor's work area (below the top
  bar), at each scale; at 200 % the quiz is walked by keys to its result (keyboard_walk.py's walk),
  and the result's window too lies in the work area.
- Geomka's input dialog stays above its window after a click on that window.
- Each program ends with exit code 0 when its window is closed.
A step waits at most a few seconds, then fails and says which windows the shell had where.

Usage: tests/desktop/session.sh --gnome gnome_desktop.py QUIZ GEOMKA QUIZ_ENTRY GEOMKA_ENTRY
"""
import os
import subprocess
import sys

import pyatspi

import gnome
import keyboard_walk
from desktop import (GEOMETRY, QUIZ, check_app_ids, dialog_captions, fail, find, poll, running_with_protocol_log,
                     wait_for_window)

STEP = 10


def fail_with_windows(message, program=None):
    try:
        seen = "the shell's windows, topmost first: %r; the work area: %r" % (gnome.windows(), gnome.work_area())
    except SystemExit:
        seen = "(the shell did not answer)"
    fail("%s; %s" % (message, seen), program)


def wait(what, check, program=None):
    found = poll(lambda: check() or None, STEP)
    if found is None:
        fail_with_windows("timed out waiting for " + what, program)
    return found


def shown(window):
    """Whether the shell shows the window: it has a frame."""
    return window is not None and window["frame"][2] > 0 and window["frame"][3] > 0


def shell_window(program, title):
    """The shell's window of the program with this title, once the shell shows it."""
    return wait("the shell's window %r of process %d" % (title, program.pid),
                lambda: next((w for w in [gnome.window_of(program.pid, title)] if shown(w)), None), program)


def check_on_screen(program, title, what):
    """Fails unless the shell shows the program's window whole in the work area within a step (the
    shell places a window a moment after it first shows it); returns the window."""
    shell_window(program, title)
    last = {}

    def whole():
        last["window"], last["area"] = gnome.window_of(program.pid, title), gnome.work_area()
        return shown(last["window"]) and not gnome.outside(last["window"]["frame"], last["area"]["work"])

    if poll(lambda: whole() or None, STEP) is None:
        frame, area = last["window"]["frame"] if last["window"] else None, last["area"]
        off = gnome.outside(frame, area["work"]) if frame else ["gone"]
        fail_with_windows("at %d %%, %s: the window %r at %r runs %s of the work area %r"
                          % (area["scale"] * 100, what, title, frame, ", ".join(off), area["work"]), program)
    return last["window"]


def close_cleanly(program, what):
    gnome.close_window(program.pid)
    try:
        code = program.wait(timeout=STEP)
    except subprocess.TimeoutExpired:
        fail_with_windows("asked to close, %s is still running after %d seconds" % (what, STEP), program)
    if code != 0:
        fail("asked to close, %s ended with exit code %d" % (what, code))


def log_path(name):
    return os.path.join(os.environ["TMPDIR"], name)


def launched_geomka(geomka, entry, remote, scale):
    """Geomka started as the shell's search starts a program, from the overview, which is still up
    as the window opens: its launch completes; its window lies in the work area; its input dialog
    stays above it after a click on it; it ends with exit code 0."""
    gnome.show_overview(True)
    token = gnome.launch_token("Geomka")
    if token not in gnome.launches():
        fail("the shell does not show the launch %r as under way: %r" % (token, gnome.launches()))
    log = log_path("geomka-%d.log" % scale)
    # As the shell starts a program: no platform named, the token in the environment.
    environment = dict(os.environ, XDG_ACTIVATION_TOKEN=token, XDG_SESSION_TYPE="wayland")
    del environment["QT_QPA_PLATFORM"]
    with running_with_protocol_log(geomka, log, env=environment) as program:
        app, _ = wait_for_window(program, GEOMETRY["title"], "Geomka")
        window = check_on_screen(program, GEOMETRY["title"], "Geomka's window")
        check_app_ids(log, entry)
        if poll(lambda: token not in gnome.launches() or None, STEP) is None:
            with open(log, encoding="utf-8", errors="replace") as protocol:
                activations = [line.strip() for line in protocol if "xdg_activation_v1" in line and "->" in line]
            fail_with_windows("the window is up, and the shell still shows the launch %r as under way "
                              "(the program's requests of xdg_activation_v1: %r)" % (token, activations), program)
        gnome.show_overview(False)

        # The first command's first input dialog, then a click on the window beside it.
        command = GEOMETRY["buttons"][0]
        button = find(app, pyatspi.ROLE_PUSH_BUTTON, command)
        if button is None:
            fail("no button %r" % command, program)
        button.queryAction().doAction(0)
        caption = dialog_captions("centroid")[0] if "centroid" in GEOMETRY["dialogs"] else None
        dialog = wait("Geomka's input dialog in the shell", lambda: next(
            (w for w in gnome.windows() if w["pid"] == program.pid and w["parent"] == GEOMETRY["title"] and shown(w)),
            None), program)
        if caption is not None and dialog["title"] != caption:
            fail_with_windows("the first dialog of %r is %r, not %r" % (command, dialog["title"], caption), program)
        check_on_screen(program, dialog["title"], "Geomka's input dialog")
        window = gnome.window_of(program.pid, GEOMETRY["title"])
        spot = free_spot(window["frame"], dialog["frame"])
        if spot is None:
            fail_with_windows("the dialog covers the whole window: nowhere to click on the window", program)
        remote.click(*spot)
        # The click has reached the shell once the pointer's button is up again; the stacking is
        # then what the user sees.
        wait("the click to end", lambda: gnome.shell("global.get_pointer()[2]") & (1 << 8) == 0, program)
        ours = [w for w in gnome.windows() if w["pid"] == program.pid and not w["minimized"]]
        if not ours or ours[0]["title"] != dialog["title"]:
            fail_with_windows("after a click on the window at %r, its dialog %r is not above it" % (spot, dialog["title"]),
                              program)
        # The dialog's close box cancels it, which ends the command with the error box; that box's
        # close box closes it.
        gnome.close_window(program.pid, dialog["title"])
        wait("the dialog to close", lambda: gnome.window_of(program.pid, dialog["title"]) is None, program)
        error_box = wait("the error box", lambda: next(
            (w for w in gnome.windows() if w["pid"] == program.pid and w["title"] != GEOMETRY["title"] and shown(w)),
            None), program)
        check_on_screen(program, error_box["title"], "Geomka's error box")
        gnome.close_window(program.pid, error_box["title"])
        wait("the error box to close",
             lambda: all(w["title"] == GEOMETRY["title"] for w in gnome.windows() if w["pid"] == program.pid), program)
        close_cleanly(program, "Geomka")
    return window["frame"]


def free_spot(window, dialog):
    """A point of the window's frame, away from its edges and its title bar, that the dialog's
    frame does not cover; None when there is none."""
    x, y, width, height = window
    for fx, fy in ((0.1, 0.9), (0.9, 0.9), (0.1, 0.5), (0.9, 0.5), (0.5, 0.9)):
        px, py = int(x + fx * width), int(y + fy * height)
        dx, dy, dw, dh = dialog
        if not (dx <= px < dx + dw and dy <= py < dy + dh):
            return px, py
    return None


def quiz_question(quiz, entry, scale):
    """The quiz opens on Wayland with its app id, its window in the work area; it ends with exit
    code 0."""
    log = log_path("quiz-%d.log" % scale)
    with running_with_protocol_log(quiz, log) as program:
        wait_for_window(program, QUIZ["title"], "the quiz")
        check_app_ids(log, entry)
        frame = check_on_screen(program, QUIZ["title"], "the quiz's first question")["frame"]
        close_cleanly(program, "the quiz")
    return frame


def quiz_by_keys(quiz, remote):
    """The quiz walked by keys to its result, as keyboard_walk.py walks it, with keys from mutter's
    remote desktop; the first question's and the result's windows lie in the work area."""
    seen = {}

    def close_on_request(program, what):
        seen["result"] = check_on_screen(program, QUIZ["title"], "the quiz's result")["frame"]
        close_cleanly(program, what)

    original_wait_for_window = keyboard_walk.wait_for_window

    def wait_for_window(program, title, what):
        # The shell gives a window started without a user's click no keyboard focus: a click on
        # its title bar does, as the user's would.
        found = original_wait_for_window(program, title, what)
        x, y, width, _ = check_on_screen(program, title, "the quiz's first question")["frame"]
        remote.click(x + width // 2, y + 12 * gnome.work_area()["scale"])
        wait("the quiz's window to have the focus", lambda: gnome.window_of(program.pid, title)["focus"], program)
        return found

    keyboard_walk.wait_for_window = wait_for_window
    keyboard_walk.key, keyboard_walk.type_text = remote.key, remote.type_text
    keyboard_walk.take_quiz(quiz, 1, close=close_on_request)
    return seen["result"]


def main():
    quiz, geomka, quiz_entry, geomka_entry = sys.argv[1:5]
    remote = gnome.RemoteInput()
    try:
        seen = []
        for scale in (1, 2):
            if scale != 1:
                gnome.set_scale(scale)
            seen.append("%d %%: Geomka %r, the quiz %r" % (scale * 100, launched_geomka(geomka, geomka_entry, remote, scale),
                                                           quiz_question(quiz, quiz_entry, scale)))
        seen.append("the quiz's result by keys at 200 %%: %r" % (quiz_by_keys(quiz, remote),))
    finally:
        remote.stop()
    print("PASS: under GNOME Shell, in the work area %s; Geomka's launch completed, its dialog stayed above its "
          "window after a click on the window, both ended with exit code 0" % "; ".join(seen), flush=True)


if __name__ == "__main__":
    main()
