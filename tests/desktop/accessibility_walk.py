#!/usr/bin/env python3
"""Walks both programs the way a screen reader meets them, through the accessibility bus (AT-SPI),
and fails on what a screen reader cannot use:
- a focusable or text-bearing object on screen without a name, or a label on screen without text;
- a main window whose role is not "frame", or unnamed wrappers between it and its controls;
- an object that reports itself on screen although its parent is not (a closed list's items);
- a question that comes up, an option chosen or a result shown without the notification a screen
  reader speaks (the focus stays on "далее", so nothing else would be said);
- an option whose caption is punctuation alone without its description in words;
- a message box whose text would be read twice (as its description and as its label).
The quiz is answered with keys (xdotool) through all fifteen questions to the result; Geomka runs
one command through its dialogs to its message box, and one to its error box.

Usage: tests/desktop/session.sh --window-manager accessibility_walk.py QUIZ GEOMKA
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from desktop import TIMEOUT, close_with_alt_f4, fail, key

QUESTIONS = 15
PUNCTUATION = {",": "запятая", ";": "точка с запятой", ":": "двоеточие", "_": "подчёркивание"}
# Roles whose objects say something by their text alone.
TEXT_ROLES = {pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON,
              pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_LIST_ITEM,
              pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_ENTRY}
CONTAINERS = {pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL}

notifications = []  # (name, time) of every notification that came on screen


def on_showing(event):
    try:
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            notifications.append(event.source.name)
    except Exception:  # the source went away
        pass


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, find):
    """Calls find, delivering accessibility events in between, until it returns something other
    than None; fails after TIMEOUT seconds."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        pump()
        try:
            found = find()
        except Exception:  # an object going away while it is read
            found = None
        if found is not None:
            return found
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


def walk_window(window, where, main=False):
    """Checks every object under the window (in a main window, also that no unnamed container
    stands between it and its controls); returns the objects on screen."""
    problems, shown = [], []

    def visit(node, parent_showing, path):
        try:
            role, name, node_showing = node.getRole(), node.name, showing(node)
        except Exception:
            return
        here = path + [describe(node)]
        if node_showing and parent_showing is False:
            problems.append("on screen inside something that is not: " + " / ".join(here))
        if node_showing:
            shown.append(node)
            focusable = states(node).contains(pyatspi.STATE_FOCUSABLE)
            if (focusable or role in TEXT_ROLES or text_of(node)) and not name:
                problems.append("no name: " + " / ".join(here))
            if main and role in CONTAINERS and not name and node.childCount and parent_showing is not None:
                problems.append("unnamed wrapper: " + " / ".join(here))
        for child in node:
            if child is not None:
                visit(child, node_showing, here)

    visit(window, None, [])
    if problems:
        fail("%s:\n  %s" % (where, "\n  ".join(problems)))
    return shown


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def top_window(app, role, name=None):
    for window in app:
        if window is not None and window.getRole() == role and showing(window) \
                and (name is None or window.name == name):
            return window
    return None


def find(window, role, name=None):
    def search(node):
        if node.getRole() == role and (name is None or node.name == name) and showing(node):
            return node
        for child in node:
            if child is not None:
                found = search(child)
                if found is not None:
                    return found
        return None
    return search(window)


def focused(window):
    def search(node):
        if states(node).contains(pyatspi.STATE_FOCUSED):
            return node
        for child in node:
            if child is not None:
                found = search(child)
                if found is not None:
                    return found
        return None
    return search(window)


def announced(what, check):
    return wait_for(what, lambda: True if any(check(n) for n in notifications) else None)


def heading_text(number):
    return "Вопрос №1" if number == 1 else "Вопрос № %d" % number


def walk_quiz(quiz):
    program = subprocess.Popen([quiz], cwd=os.environ.get("TMPDIR", "/tmp"))
    try:
        app = wait_for("the quiz on the accessibility bus", lambda: application(program.pid))
        window = wait_for("the quiz window", lambda: next(
            (w for w in app if w is not None and w.name == "тест " and showing(w)), None))
        if window.getRole() != pyatspi.ROLE_FRAME:
            fail("the quiz window's role is %s" % window.getRoleName())
        next_button = wait_for("the focus on далее", lambda: next(
            (n for n in [focused(window)] if n is not None and n.name == "далее"), None))
        for number in range(1, QUESTIONS + 1):
            heading = heading_text(number)
            wait_for(heading, lambda: find(window, pyatspi.ROLE_LABEL, heading))
            box = wait_for("the text of question %d" % number, lambda: next(
                (n for n in walk_window(window, heading, main=True) if n.getRole() == pyatspi.ROLE_TEXT
                 and states(n).contains(pyatspi.STATE_MULTI_LINE)), None))
            if box.name != heading:
                fail("the text box of question %d is named %r" % (number, box.name))
            first_line = text_of(box).split("\n")[0]
            announced("the announcement of " + heading,
                      lambda n: n.startswith(heading + "\n") and first_line in n)
            options = [n for n in walk_window(window, heading) if n.getRole() == pyatspi.ROLE_RADIO_BUTTON]
            for option in options:
                words = PUNCTUATION.get(option.name)
                if words is not None and option.description != words:
                    fail("option %r is described as %r" % (option.name, option.description))
            lists = [n for n in walk_window(window, heading) if n.getRole() == pyatspi.ROLE_COMBO_BOX]
            if lists:
                names = [n.name for n in lists]
                if names != [str(i) for i in range(1, len(lists) + 1)]:
                    fail("the lists of question %d are named %r" % (number, names))
                for combo in lists:
                    fields = [c for c in combo if c is not None and c.getRole() == pyatspi.ROLE_TEXT]
                    if [f.name for f in fields] != [combo.name]:
                        fail("the field of list %s is named %r" % (combo.name, [f.name for f in fields]))
            if number == 2:
                # An option chosen with the keyboard is announced once the focus has moved on.
                key("Tab")
                wait_for("the focus on an option", lambda: True if focused(window) is not None
                         and focused(window).getRole() == pyatspi.ROLE_RADIO_BUTTON else None)
                key("space")
                announced("the choice announced", lambda n: n == "выбрано: точка")
                key("shift+Tab")
                wait_for("the focus back on далее", lambda: True if next_button.getState().contains(
                    pyatspi.STATE_FOCUSED) else None)
                walk_window(window, heading + ", option chosen")
            key("Return")
        wait_for("далее greyed out", lambda: True if not next_button.getState().contains(
            pyatspi.STATE_ENABLED) else None)
        walk_window(window, "the end of the questions")
        result_button = find(window, pyatspi.ROLE_PUSH_BUTTON, "итог")
        result_button.queryAction().doAction(0)
        result = wait_for("the result", lambda: next(
            (n for n in walk_window(window, "the result") if n.getRole() == pyatspi.ROLE_LABEL
             and "баллов" in n.name), None))
        announced("the result announced", lambda n: n == result.name)
        close_with_alt_f4(program.pid)
        if program.wait(timeout=TIMEOUT) != 0:
            fail("the quiz ended with an error")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    print("PASS: the quiz: 15 questions announced and named, a choice announced, the result "
          "announced; every object on screen named", flush=True)


def walk_dialog(app, role, name, where):
    dialog = wait_for(where, lambda: top_window(app, role, name))
    wait_for("the focus in " + where, lambda: dialog if focused(dialog) is not None else None)
    walk_window(dialog, where)
    return dialog


def walk_geomka(geomka):
    program = subprocess.Popen([geomka], cwd=os.environ.get("TMPDIR", "/tmp"))
    try:
        app = wait_for("Geomka on the accessibility bus", lambda: application(program.pid))
        window = wait_for("the window", lambda: next(
            (w for w in app if w is not None and w.name == "Инкапсуляция" and showing(w)), None))
        if window.getRole() != pyatspi.ROLE_FRAME:
            fail("Geomka's window has the role %s" % window.getRoleName())
        wait_for("the focus on a button", lambda: focused(window))
        walk_window(window, "Geomka's window", main=True)
        groups = [c.name for c in window if c is not None]
        if groups != ["Для точки", "Для отрезка", "Для треугольника", "Для многоугольника"]:
            fail("Geomka's window holds %r" % groups)

        key("Return")  # the centroid command of the focused button
        for caption, entry in [("Значение координаты Y точки \u0410", "0"),
                               ("Значение координаты \u0425 точки \u0410", "0"),
                               ("Значение координаты Y точки B", "0"),
                               ("Значение координаты \u0425 точки B", "6"),
                               ("Значение координаты Y точки C", "3"),
                               ("Значение координаты \u0425 точки C", "0")]:
            walk_dialog(app, pyatspi.ROLE_DIALOG, caption, "the dialog " + caption)
            subprocess.run(["xdotool", "type", "--delay", "30", entry], check=True)
            key("Return")
            wait_for(caption + " closed", lambda: True if top_window(app, pyatspi.ROLE_DIALOG, caption)
                     is None else None)
        box = walk_dialog(app, pyatspi.ROLE_DIALOG, "Geomka", "the message box")
        texts = [n.name for n in walk_window(box, "the message box") if n.getRole() == pyatspi.ROLE_LABEL]
        if texts != ["Центр тяжести треугольника в точке\nс координатами (2;1)"]:
            fail("the message box reads %r" % texts)
        if box.description:
            fail("the message box is described as %r besides its text" % box.description)
        key("Return")
        wait_for("the message box closed", lambda: True if top_window(app, pyatspi.ROLE_DIALOG, "Geomka")
                 is None else None)

        key("Return")
        caption = "Значение координаты Y точки \u0410"
        walk_dialog(app, pyatspi.ROLE_DIALOG, caption, "the dialog " + caption)
        subprocess.run(["xdotool", "type", "--delay", "30", "x"], check=True)
        key("Return")
        error = wait_for("the error box", lambda: next(
            (w for w in app if w is not None and showing(w) and w.getRole() in
             (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) and w.name == "Geomka"), None))
        wait_for("the focus in the error box", lambda: error if focused(error) is not None else None)
        walk_window(error, "the error box")
        key("Return")
        close_with_alt_f4(program.pid)
        if program.wait(timeout=TIMEOUT) != 0:
            fail("Geomka ended with an error")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    print("PASS: Geomka: a frame holding its groups; every dialog, the message box and the error "
          "box named; the message not repeated as a description", flush=True)


def main():
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    walk_quiz(sys.argv[1])
    walk_geomka(sys.argv[2])


if __name__ == "__main__":
    main()
