#!/usr/bin/env python3
"""Walks both programs the way a screen reader meets them, through the accessibility bus (AT-SPI),
and fails on what a screen reader cannot use:
- a focusable or text-bearing object on screen without a name, or a label on screen without text;
- a main window whose role is not "frame", or unnamed wrappers between it and its controls;
- an object that reports itself on screen although its parent is not (a closed list's items);
- a question that comes up, an option chosen or a result shown without the notification a screen
  reader speaks (the focus stays on "далее", so nothing else would be said);
- an option whose name is punctuation alone, not said in words;
- a window or a group whose controls on screen are not listed in reading order (line by line
  from the top, each line from the left), on every question and in both programs;
- a message box whose text would be read twice (as its description and as its label).
The quiz is answered with keys (xdotool) through all fifteen questions to the result; Geomka runs
one command through its dialogs to its message box, and one to its error box.

Usage: tests/desktop/session.sh --window-manager accessibility_walk.py QUIZ GEOMKA
"""
import sys

import pyatspi

from desktop import (GEOMETRY, QUIZ, as_shown, choice_announced, close_cleanly, dialog_captions, fail, filled, find,
                     focused, has_state, heading as heading_text, is_result, key, option_names, running, shown,
                     text_of, type_text, wait_for, wait_for_none, wait_for_state, wait_for_window, window_named)

QUESTIONS = 15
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


def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


def walk_window(window, where, main=False):
    """Checks every object under the window (in a main window, also that no unnamed container
    stands between it and its controls); returns the objects on screen."""
    problems, on_screen = [], []

    def visit(node, parent_showing, path):
        try:
            role, name, node_showing = node.getRole(), node.name, shown(node)
        except Exception:
            return
        here = path + [describe(node)]
        if node_showing and parent_showing is False:
            problems.append("on screen inside something that is not: " + " / ".join(here))
        if node_showing:
            on_screen.append(node)
            focusable = has_state(node, pyatspi.STATE_FOCUSABLE)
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
    return on_screen


def on_one_line(one, other):
    """Whether two extents (x, y, width, height) stand on one line: the middle of one, from top to
    bottom, lies within the other's height."""
    def middle_within(inner, outer):
        return outer[1] <= inner[1] + inner[3] // 2 < outer[1] + outer[3]
    return middle_within(one, other) or middle_within(other, one)


def reads_before(one, other):
    """Whether a reader takes the extent one before the extent other: on a line above it, or on
    the same line further left."""
    if on_one_line(one, other):
        return (one[0], one[1]) < (other[0], other[1])
    return one[1] < other[1]


def check_reading_order(container, where):
    """Fails when the container's children on screen are not listed in reading order: none may
    come after a child that a reader takes after it."""
    children = []
    for child in container:
        if child is not None and shown(child):
            extents = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            children.append((describe(child), (extents.x, extents.y, extents.width, extents.height)))
    for index, (name, extents) in enumerate(children):
        for later_name, later in children[index + 1:]:
            if reads_before(later, extents):
                fail("%s: %s is listed after %s, but stands before it (%r, %r); listed: %s"
                     % (where, later_name, name, later, extents, [n for n, _ in children]))


def check_groups_in_reading_order(window, where):
    """Checks the reading order of the window's controls and of each group on screen in it."""
    check_reading_order(window, where)
    for child in window:
        if child is not None and shown(child) and child.getRole() in (pyatspi.ROLE_PANEL, pyatspi.ROLE_GROUPING):
            check_reading_order(child, "%s, %s" % (where, describe(child)))


def announced(what, check):
    return wait_for(what, lambda: True if any(check(n) for n in notifications) else None)


def main_window(program, title, what):
    """The program's accessible application and its main window, which must be a frame."""
    app, window = wait_for_window(program, title, what)
    if window.getRole() != pyatspi.ROLE_FRAME:
        fail("%s's window has the role %s" % (what, window.getRoleName()))
    return app, window


def walk_quiz(quiz):
    with running(quiz) as program:
        app, window = main_window(program, QUIZ["title"], "the quiz")
        next_button = wait_for("the focus on далее", lambda: next(
            (n for n in [focused(window)] if n is not None and n.name == QUIZ["next"]), None))
        for number in range(1, QUESTIONS + 1):
            heading = heading_text(number)
            wait_for(heading, lambda: find(window, pyatspi.ROLE_LABEL, heading))
            box = wait_for("the text of question %d" % number, lambda: next(
                (n for n in walk_window(window, heading, main=True) if n.getRole() == pyatspi.ROLE_TEXT
                 and has_state(n, pyatspi.STATE_MULTI_LINE)), None))
            if box.name != heading:
                fail("the text box of question %d is named %r" % (number, box.name))
            first_line = text_of(box).split("\n")[0]
            announced("the announcement of " + heading,
                      lambda n: n.startswith(heading + "\n") and first_line in n)
            check_groups_in_reading_order(window, heading)
            options = [n for n in walk_window(window, heading) if n.getRole() == pyatspi.ROLE_RADIO_BUTTON]
            for option in options:
                if not any(c.isalnum() for c in option.name):
                    fail("option %r of question %d is not said in words" % (option.name, number))
            if [o.name for o in options] != option_names(number):
                fail("question %d's options are met as %r" % (number, [o.name for o in options]))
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
                # An option chosen with the keyboard is announced, and the focus goes on to далее.
                key("Tab")
                wait_for("the focus on an option", lambda: focused(window, pyatspi.ROLE_RADIO_BUTTON))
                key("space")
                announced("the choice announced", lambda n: n == choice_announced(2, 1))
                wait_for_state("the focus handed on to далее", next_button, pyatspi.STATE_FOCUSED)
                walk_window(window, heading + ", option chosen")
            key("Return")
        wait_for_state("далее greyed out", next_button, pyatspi.STATE_ENABLED, present=False)
        walk_window(window, "the end of the questions")
        check_groups_in_reading_order(window, "the end of the questions")
        result_button = find(window, pyatspi.ROLE_PUSH_BUTTON, QUIZ["result button"])
        result_button.queryAction().doAction(0)
        result = wait_for("the result", lambda: next(
            (n for n in walk_window(window, "the result") if n.getRole() == pyatspi.ROLE_LABEL
             and is_result(n.name)), None))
        announced("the result announced", lambda n: n == result.name)
        check_groups_in_reading_order(window, "the result")
        close_cleanly(program, "the quiz")
    print("PASS: the quiz: 15 questions announced and named, a choice announced, the result "
          "announced; every object on screen named, every option in words; the controls in reading "
          "order on every question and at the result", flush=True)


def walk_dialog(app, name, where, *roles):
    """Waits for the dialog with this title (of these roles) and its focus, and walks it."""
    dialog = wait_for(where, lambda: window_named(app, name, *roles))
    wait_for("the focus in " + where, lambda: dialog if focused(dialog) is not None else None)
    walk_window(dialog, where)
    return dialog


def walk_geomka(geomka):
    with running(geomka) as program:
        app, window = main_window(program, GEOMETRY["title"], "Geomka")
        wait_for("the focus on a button", lambda: focused(window))
        walk_window(window, "Geomka's window", main=True)
        groups = [c.name for c in window if c is not None]
        if groups != GEOMETRY["groups"]:
            fail("Geomka's window holds %r" % groups)
        check_groups_in_reading_order(window, "Geomka's window")

        key("Return")  # the centroid command of the focused button
        for caption, entry in zip(dialog_captions("centroid"), ["0", "0", "0", "6", "3", "0"]):
            walk_dialog(app, caption, "the dialog " + caption, pyatspi.ROLE_DIALOG)
            type_text(entry)
            key("Return")
            wait_for_none(caption + " closed", lambda: window_named(app, caption, pyatspi.ROLE_DIALOG))
        box = walk_dialog(app, GEOMETRY["message title"], "the message box", pyatspi.ROLE_DIALOG)
        texts = [n.name for n in walk_window(box, "the message box") if n.getRole() == pyatspi.ROLE_LABEL]
        if texts != [as_shown(filled(GEOMETRY["messages"]["centroid"], 2, 1))]:
            fail("the message box reads %r" % texts)
        if box.description:
            fail("the message box is described as %r besides its text" % box.description)
        key("Return")
        wait_for_none("the message box closed",
                      lambda: window_named(app, GEOMETRY["message title"], pyatspi.ROLE_DIALOG))

        key("Return")
        caption = dialog_captions("centroid")[0]
        walk_dialog(app, caption, "the dialog " + caption, pyatspi.ROLE_DIALOG)
        type_text("x")
        key("Return")
        walk_dialog(app, GEOMETRY["message title"], "the error box", pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
        key("Return")
        close_cleanly(program, "Geomka")
    print("PASS: Geomka: a frame holding its groups, all in reading order; every dialog, the message "
          "box and the error box named; the message not repeated as a description", flush=True)


def main():
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    walk_quiz(sys.argv[1])
    walk_geomka(sys.argv[2])


if __name__ == "__main__":
    main()
