#!/usr/bin/env python3
"""Both programs under KWin, KDE's window manager and compositor, with its Breeze title bars
(session.sh --kwin-x11 or --kwin-wayland), driven by xdotool's keys and clicks and read through
the accessibility bus and KWin's own account of its windows (its scripting interface, over D-Bus):

- Geomka opens, within the area KWin gives windows. Each of its commands is run from its button,
  each input dialog and the message box checked: it opens within that area, above Geomka's
  window; under X11 Breeze draws its whole title (see title_problem). In the first dialog a click
  on Geomka's window (beside the dialog) leaves the dialog above it, and what is typed next still
  goes into the dialog's field. Geomka then ends with exit code 0 when closed.
- The quiz opens within that area, is taken with the keyboard to its result (as keyboard_walk.py
  does), which is within the area too, and ends with exit code 0 when closed.
Every step fails within its limit (desktop.py) and says what KWin showed then.

Under Wayland, Geomka's protocol log (WAYLAND_DEBUG) must show each dialog given Geomka's window as
its parent.

Usage: tests/desktop/session.sh --kwin-x11|--kwin-wayland kwin.py [--no-typing-after-click] QUIZ GEOMKA
"""
import json
import os
import subprocess
import sys

import pyatspi

from desktop import (GEOMETRY, QUIZ, fail, focused, keys_without_repeat, poll, running, running_with_protocol_log,
                     text_of, toplevel_parents, type_text, wait_for, wait_for_window, window_named)
import keyboard_walk
from keyboard_walk import COMMANDS, close_on_request, dialogs, hold, step

WAYLAND = bool(os.environ.get("WAYLAND_DISPLAY"))
# Whether what is typed after the click on Geomka's window must reach the dialog: under KWin on
# Wayland the click still hands the keyboard to the blocked window (--no-typing-after-click).
TYPING_AFTER_CLICK = "--no-typing-after-click" not in sys.argv
# The display's pixels per unit of KWin's layout: its Wayland output's scale (KWIN_SCALE).
SCALE = float(os.environ.get("KWIN_SCALE") or 1) if WAYLAND else 1.0


def click(x, y):
    """Clicks at (x, y) in KWin's layout."""
    subprocess.run(["xdotool", "mousemove", "--sync", str(round(x * SCALE)), str(round(y * SCALE)), "click", "1"],
                   check=True)
_scripts = 0


def kwin_windows(close_pid=None):
    """KWin's windows, bottom of the stack first, each a dict: caption, pid, frame (x, y, width,
    height, title bar and frame included), active, and the area KWin lets a window of it take
    (its output's area less panels), read by a script KWin runs and prints into its log. With
    close_pid, the script then asks the windows of that process to close, as their close box
    does."""
    global _scripts
    _scripts += 1
    marker = "kwin.py-%d" % _scripts
    script = os.path.join(os.environ["TMPDIR"], marker + ".js")
    with open(script, "w") as out:
        out.write("""
const windows = workspace.clientList();
for (let i = 0; i < windows.length; ++i) {
  const w = windows[i], f = w.frameGeometry;
  const area = workspace.clientArea(KWin.MaximizeArea, w);
  print("%s " + JSON.stringify({caption: w.caption, pid: w.pid, frame: [f.x, f.y, f.width, f.height],
      active: w.active, stacking: w.stackingOrder, area: [area.x, area.y, area.width, area.height]}));
}
for (let i = 0; i < windows.length; ++i) {
  if (windows[i].pid === %d) windows[i].closeWindow();
}
print("%s end");
""" % (marker, close_pid or -1, marker))
    log = os.path.join(os.environ["TMPDIR"], "kwin.log")

    def gdbus(path, method, *arguments):
        done = subprocess.run(["gdbus", "call", "--session", "--dest", "org.kde.KWin", "--object-path", path,
                               "--method", method, *arguments], capture_output=True, text=True, timeout=10)
        if done.returncode != 0:
            fail("KWin's scripting interface: %s: %s" % (method, done.stderr.strip()))
        return done.stdout
    number = gdbus("/Scripting", "org.kde.kwin.Scripting.loadScript", script, marker).strip("()\n ,")
    gdbus("/" + number, "org.kde.kwin.Script.run")

    def printed():
        with open(log, encoding="utf-8", errors="replace") as text:
            lines = [line.split(marker + " ", 1)[1] for line in text if marker + " " in line]
        return lines if lines and lines[-1].strip() == "end" else None
    lines = wait_for("KWin's script %s to print its windows" % marker, printed)
    gdbus("/Scripting", "org.kde.kwin.Scripting.unloadScript", marker)
    return sorted((json.loads(line) for line in lines[:-1]), key=lambda w: w["stacking"])


def describe_windows():
    return "; ".join("%r at %r%s" % (w["caption"], w["frame"], " (active)" if w["active"] else "")
                     for w in kwin_windows())


def kwin_window(pid, caption):
    """KWin's window of process pid with this caption (KWin drops spaces at either end), or None."""
    for window in kwin_windows():
        if window["pid"] == pid and window["caption"] == caption.strip():
            return window
    return None


def check_within_area(window, what):
    x, y, width, height = window["frame"]
    ax, ay, aw, ah = window["area"]
    if x < ax or y < ay or x + width > ax + aw or y + height > ay + ah:
        fail("%s: its frame %r reaches out of the area %r KWin gives windows" % (what, window["frame"], window["area"]))


def x_frame_extents(window_id):
    """_NET_FRAME_EXTENTS of an X window: left, right, top, bottom."""
    text = subprocess.run(["xprop", "-id", str(window_id), "_NET_FRAME_EXTENTS"], capture_output=True,
                          text=True).stdout
    numbers = [int(n) for n in text.split("=")[-1].replace(",", " ").split()] if "=" in text else []
    return numbers if len(numbers) == 4 else None


def title_ink(frame, title_bar):
    """The runs of columns (first, last; from the frame's left edge) in which the title bar of a
    window with this frame (x, y, width, height) has ink: pixels far from the bar's own colour."""
    from desktop import picture
    x, y, width, _ = frame
    pixel = picture(x, y, width, title_bar)
    rows = range(title_bar // 4, title_bar - title_bar // 4)
    counts = {}
    for column in range(width):
        for row in rows:
            counts[pixel(column, row)] = counts.get(pixel(column, row), 0) + 1
    background = max(counts, key=counts.get)
    inked = [column for column in range(width)
             if any(sum(abs(a - b) for a, b in zip(pixel(column, row), background)) > 120 for row in rows)]
    runs = []
    for column in inked:
        if runs and column - runs[-1][1] <= 12:  # within a word or between words
            runs[-1][1] = column
        else:
            runs.append([column, column])
    return runs


def title_problem(window, x_id):
    """Why Breeze does not show the whole title of this window, or None when it does. Breeze
    centres the title on the whole title bar when it fits between the window icon at the left and
    the three buttons at the right, and otherwise cuts it short and lays it against one of them:
    the title is whole when its ink, between the icon's and the buttons', is centred on the bar."""
    extents = x_frame_extents(x_id)
    if extents is None:
        return "no _NET_FRAME_EXTENTS on the window %s" % x_id
    title_bar = extents[2] - extents[3]
    width = window["frame"][2]
    runs = title_ink(window["frame"], title_bar)
    # The icon: the first run of ink, within the bar's first height; the buttons (three, or two on
    # a window of fixed size): the last runs, each a glyph of less than half the bar's height,
    # within the last three and a half heights.
    text = runs[1:] if runs and runs[0][0] < title_bar else runs
    buttons = 0
    while buttons < 3 and len(text) > buttons and text[-1 - buttons][1] - text[-1 - buttons][0] < title_bar // 2 \
            and text[-1 - buttons][0] >= width - 3.5 * title_bar:
        buttons += 1
    if buttons < 2:
        return "no buttons at the right of the title bar of %r (ink at %r)" % (window, runs)
    text = text[:-buttons]
    if not text:
        return "no title drawn between the icon and the buttons of %r (ink at %r)" % (window, runs)
    left, right = text[0][0], width - 1 - text[-1][1]
    if abs(left - right) > 3:
        return ("the title of %r is not centred, so cut short: its ink from %d to %d on a bar %d wide "
                "(runs of ink %r)" % (window["caption"], text[0][0], text[-1][1], width, runs))
    return None


def x_window_of(pid, caption):
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^%s$" % caption],
                         capture_output=True, text=True).stdout.split()
    return ids[0] if ids else None


def check_dialog(program, caption, main, what, checked_titles):
    """The dialog with this caption as KWin shows it: within the area, above Geomka's window
    `main` (a caption); under X11, with its whole title (once for each caption)."""
    dialog = wait_for("%s: KWin's window %r" % (what, caption), lambda: kwin_window(program.pid, caption))
    check_within_area(dialog, what)
    windows = kwin_windows()
    order = [w["caption"] for w in windows if w["pid"] == program.pid]
    caption, main = caption.strip(), main.strip()
    if caption not in order or main not in order or order.index(caption) < order.index(main):
        fail("%s: the dialog is not above %r: KWin's stack from the bottom %r" % (what, main, order))
    if not WAYLAND and caption not in checked_titles:
        # The first title bar drawn with its title and buttons is judged: sized before it is shown,
        # the dialog never shows a title cut short, not even for a moment.
        problems = []

        def drawn():
            problems.append(title_problem(dialog, x_window_of(program.pid, caption)))
            return True if problems[-1] is None or not problems[-1].startswith("no ") else None
        poll(drawn, timeout=5)
        if problems[-1]:
            fail("%s: %s" % (what, problems[-1]))
        checked_titles.add(caption)
    return dialog


def click_beside(program, main_caption, dialog, what):
    """Clicks Geomka's window where the dialog does not cover it, as a user trying to reach it."""
    main = kwin_window(program.pid, main_caption)
    mx, my, mw, mh = main["frame"]
    dx, dy, dw, dh = dialog["frame"]
    for x, y in ((mx + 20, my + mh - 20), (mx + mw - 20, my + mh - 20), (mx + 20, my + 60), (mx + mw - 20, my + 60)):
        if not (dx <= x < dx + dw and dy <= y < dy + dh):
            click(x, y)
            return
    fail("%s: the dialog %r covers Geomka's window %r" % (what, dialog["frame"], main["frame"]))


def run_geomka(geomka):
    with open(os.path.join(os.environ["TMPDIR"], "points.txt"), "w") as points:
        points.write(keyboard_walk.FARTHEST_POINTS)
    title, message_title = GEOMETRY["title"], GEOMETRY["message title"]
    checked_titles = set()
    log = os.path.join(os.environ["TMPDIR"], "geomka-wayland.log")
    with (running_with_protocol_log(geomka, log) if WAYLAND else running(geomka)) as program:
        app, window = wait_for_window(program, title, "Geomka")
        main = wait_for("KWin's window %r" % title, lambda: kwin_window(program.pid, title))
        check_within_area(main, "Geomka's window")
        buttons = GEOMETRY["buttons"]
        clicked = False
        for number, (button, (kind, figure, expected)) in enumerate(zip(buttons, COMMANDS), start=1):
            where = "Geomka's button %d" % number
            node = wait_for(where, lambda: next((n for n in keyboard_walk.walk(window)
                                                 if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == button), None))
            node.queryAction().doAction(0)
            for caption, entry in dialogs(kind, figure):
                dialog = step("%s: the dialog %r" % (where, caption),
                              lambda: window_named(app, caption, pyatspi.ROLE_DIALOG))
                field = step("%s: the focus in the dialog %r" % (where, caption),
                             lambda: focused(dialog, pyatspi.ROLE_TEXT))
                shown = check_dialog(program, caption, title, "%s, dialog %r" % (where, caption), checked_titles)
                if not clicked:
                    clicked = True
                    click_beside(program, title, shown, where)
                    check_dialog(program, caption, title, where + ", after a click on Geomka's window", checked_titles)
                    if not TYPING_AFTER_CLICK:
                        # Back to the dialog as a user gets there: a click on its title bar.
                        x, y, width, _ = kwin_window(program.pid, caption)["frame"]
                        click(x + width // 2, y + 10)
                        step(where + ": the focus back in the dialog", lambda: focused(dialog, pyatspi.ROLE_TEXT))
                    type_text(str(entry))
                    step("%s: %r typed after the click reaching the dialog's field" % (where, entry),
                         lambda: text_of(field) == str(entry))
                else:
                    type_text(str(entry))
                hold("Return", "%s: the dialog %r closed with Enter" % (where, caption),
                     lambda: window_named(app, caption, pyatspi.ROLE_DIALOG) is None)
            box = step(where + ": the message box", lambda: window_named(
                app, message_title, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT))
            check_dialog(program, message_title, title, where + ", the message box", checked_titles)
            if not any(n.name == expected for n in keyboard_walk.walk(box) if n.getRole() == pyatspi.ROLE_LABEL):
                fail("%s: the message box does not read %r" % (where, expected))
            hold("Return", where + ": the message box closed with Enter", lambda: window_named(
                app, message_title, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) is None)
        if WAYLAND:
            # Every dialog made as a window of Geomka's: KWin keeps it above that window.
            unparented = [(shown, parent) for shown, parent in toplevel_parents(log)
                          if shown != title and parent != title]
            if unparented:
                fail("dialogs not given Geomka's window as their parent (xdg_toplevel.set_parent): %r" % unparented)
            close_wayland(program, "Geomka")
        else:
            close_on_request(program, "Geomka")
    print("PASS: Geomka under KWin: its window and every dialog within the area, each dialog above "
          "the window, and still above it%s after a click on the window; titles checked whole: %s"
          % (" and typed into" if TYPING_AFTER_CLICK else "", sorted(checked_titles) if checked_titles else "(none: Wayland)"), flush=True)


def close_wayland(program, what):
    """Has KWin ask the program's window to close, as its close box does; fails unless the program
    then ends with exit code 0."""
    kwin_windows(close_pid=program.pid)
    try:
        code = program.wait(timeout=keyboard_walk.STEP)
    except subprocess.TimeoutExpired:
        fail("asked by KWin to close, %s is still running: %s" % (what, describe_windows()), program)
    if code != 0:
        fail("asked by KWin to close, %s ended with exit code %d" % (what, code))


def run_quiz(quiz):
    """The quiz within the area as it opens and at its result, taken to the result by keys."""
    checks = []

    def within(window, what):
        shown = wait_for("KWin's window of the quiz", lambda: kwin_window(window.pid, QUIZ["title"]))
        check_within_area(shown, what)
        checks.append(shown["frame"])
    keyboard_walk.take_quiz(quiz, 1, on_start=lambda program: within(program, "the quiz's window"),
                            on_result=lambda program: within(program, "the quiz's result"),
                            close=close_wayland if WAYLAND else close_on_request)
    print("PASS: the quiz under KWin within the area, as it opens and at its result: frames %r" % checks, flush=True)


def main():
    quiz, geomka = [argument for argument in sys.argv[1:] if not argument.startswith("--")]
    keys_without_repeat()  # xdotool's keys go through the X display under both
    run_geomka(geomka)
    run_quiz(quiz)


if __name__ == "__main__":
    main()
