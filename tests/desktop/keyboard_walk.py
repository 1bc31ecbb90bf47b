#!/usr/bin/env python3
"""Takes both programs with the keyboard alone, as a user without a mouse does: Tab, Shift+Tab,
the arrow keys, Space, Enter and typing, pressed through xdotool on a real X display with a window
manager; what has the focus is read through the accessibility bus (AT-SPI).

- The whole quiz, once for each option position: every question with options is answered with
  the option at that position (counted round on a question with two), so that the four runs
  choose each option of every four-option question; the other questions are answered rightly. At
  every question the answer control is reached with at most three Tabs from "далее" (the options
  at their first, the top one), the arrow keys move between the options shown alone, the answer
  is given with keys (typed in the field, picked with Down in the lists), "далее" is reached with
  Tab (after a choice it has the focus already) and Enter on it goes on. After question 15 the
  focus is on "итог", and Enter on it shows the score the answers earn.
- Each of Geomka's eight commands, from its button: Tab from the button before (Shift+Tab back
  over all eight afterwards), Enter, Space or the keypad's Enter to run it, each input dialog
  answered by typing and Enter, the message box read and closed with Enter, after which the focus
  is back on the button that started the command.

Every step waits at most STEP seconds for what its key should do, then fails and says what had
the focus.

Usage: tests/desktop/session.sh --window-manager keyboard_walk.py QUIZ GEOMKA
"""
import os
import subprocess
import sys
import time

import pyatspi

from desktop import (GEOMETRY, QUIZ, as_shown, fail, filled, find, focused, has_state, heading,
                     is_result, key, keys_without_repeat, option_names, poll, request_close, running, shown, text_of,
                     type_text, wait_for_window, walk, window_named)

# How long one key's effect may take to show, on a loaded machine.
STEP = 10
QUESTIONS = QUIZ["questions"]
NEXT, RESULT_BUTTON, FIELD_LABEL = QUIZ["next"], QUIZ["result button"], QUIZ["field label"]


def describe(node):
    try:
        return "%s %r" % (node.getRoleName(), node.name) if node is not None else "nothing"
    except Exception:  # gone
        return "an object that went away"


class Focus:
    """The object that last reported getting the keyboard focus, from the focus events of the
    accessibility bus, and how many such reports have come."""

    def __init__(self):
        self.node, self.role, self.name, self.count = None, None, None, 0
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")

    def on_focus(self, event):
        if not event.detail1:
            return
        try:
            self.node, self.role, self.name = event.source, event.source.getRole(), event.source.name
        except Exception:  # gone already
            return
        self.count += 1

    def on(self, role, name):
        return self.role == role and self.name == name

    def __str__(self):
        return describe(self.node)


focus = Focus()


def step(what, check):
    """Waits up to STEP seconds until check() is true (or returns something other than None);
    fails with what was awaited and what has the focus."""
    found = poll(lambda: check() or None, STEP)
    if found is None:
        fail("%s: not within %d seconds; the focus is on %s" % (what, STEP, focus))
    return found


def press(keys, what, check):
    """Presses the keys, then waits as step does."""
    key(*keys.split())
    return step(what, check)


def hold(keys, what, check):
    """Holds the key down until check() is true (as step waits), then lets it go. A key that closes
    a dialog is held until the dialog has gone: Qt 6.4's accessibility bridge keeps a copy of each
    key while it asks the accessibility registry about it, and never frees the copy of a key
    released into a dialog that is gone by the time the answer comes, which the sanitizer build
    reports as a leak when the program ends."""
    subprocess.run(["xdotool", "keydown", keys], check=True)
    try:
        return step(what, check)
    finally:
        subprocess.run(["xdotool", "keyup", keys], check=True)


def tab_until(target, most, what):
    """Presses Tab, each time waiting for the focus to move, until target() is true of the focus;
    fails after `most` presses."""
    for presses in range(1, most + 1):
        before = focus.count
        press("Tab", "%s: the focus moving on Tab %d" % (what, presses), lambda: focus.count != before)
        if target():
            return presses
    fail("%s: not reached with %d Tabs; the focus is on %s" % (what, most, focus))


def close_on_request(program, what):
    """Closes the program's window as its close button does; fails unless the program then ends
    with exit code 0."""
    request_close(program.pid)
    try:
        code = program.wait(timeout=STEP)
    except subprocess.TimeoutExpired:
        fail("asked to close, %s is still running after %d seconds" % (what, STEP))
    if code != 0:
        fail("asked to close, %s ended with exit code %d" % (what, code))


def sentence_for(score):
    return next(grade["sentence"] for grade in QUIZ["grades"]
                if grade["lowest score"] <= score <= grade["highest score"])


def answer_options(number, position):
    """Tabs onto the options of question number, walks them with the arrow keys and chooses the
    one at `position` (counted round) with Space; returns the option chosen."""
    names = option_names(number)
    where = "question %d" % number
    tab_until(lambda: focus.role == pyatspi.ROLE_RADIO_BUTTON, 3, where + ": an option")
    if not focus.on(pyatspi.ROLE_RADIO_BUTTON, names[0]):
        fail("%s: Tab landed on %s, not on the first option %r" % (where, focus, names[0]))
    for index in range(1, len(names)):
        press("Down", "%s: Down onto option %d" % (where, index + 1),
              lambda: focus.on(pyatspi.ROLE_RADIO_BUTTON, names[index]))
    # Down on the last option shown goes nowhere: the Up after it lands on the one before the last.
    key("Down")
    press("Up", "%s: Down on the last option, then Up, onto option %d" % (where, len(names) - 1),
          lambda: focus.on(pyatspi.ROLE_RADIO_BUTTON, names[-2]))
    chosen = (position - 1) % len(names) + 1
    on = len(names) - 1
    while on != chosen:
        direction = "Down" if chosen > on else "Up"
        on += 1 if direction == "Down" else -1
        press(direction, "%s: %s onto option %d" % (where, direction, on),
              lambda: focus.on(pyatspi.ROLE_RADIO_BUTTON, names[on - 1]))
    option = focus.node
    press("space", "%s: Space choosing option %d, and the focus handed on to %s" % (where, chosen, NEXT),
          lambda: focus.on(pyatspi.ROLE_PUSH_BUTTON, NEXT))
    if not has_state(option, pyatspi.STATE_CHECKED):
        fail("%s: option %d not chosen after Space" % (where, chosen))
    return chosen


def type_answer(node, text, what):
    type_text(text)
    if poll(lambda: text_of(node) == text or None, STEP) is None:
        fail("%s: %r typed, %s holds %r; the focus is on %s" % (what, text, describe(node), text_of(node), focus))


def pick(field, items, letter, what):
    """Picks the letter in an empty list with Down, item by item. (Typed, a Cyrillic letter goes in
    through a key that xdotool maps to it for that one press, and now and then the program reads
    the key after the mapping is gone and gets no letter at all.)"""
    for index, item in enumerate(items[:items.index(letter) + 1]):
        key("Down")
        if poll(lambda: text_of(field) == item or None, STEP) is None:
            fail("%s: Down %d times, %s holds %r, not %r; the focus is on %s"
                 % (what, index + 1, describe(field), text_of(field), item, focus))


def take_quiz(quiz, position, on_start=None, on_result=None, close=close_on_request):
    """The whole quiz by keys, each question with options answered at `position`, to the result,
    which must show the score the answers earn. on_start and on_result, when given, are called with
    the program's subprocess.Popen once its window is shown and once the result is; close ends it."""
    with running(quiz) as program:
        app, window = wait_for_window(program, QUIZ["title"], "the quiz")
        if on_start:
            on_start(program)
        step("the focus on %s at start" % NEXT,
             lambda: (focused(window, pyatspi.ROLE_PUSH_BUTTON) or window).name == NEXT)
        label = find(window, pyatspi.ROLE_LABEL, heading(1))
        if label is None:
            fail("no heading %r" % heading(1))
        score, chosen = 0, []
        for number, question in enumerate(QUESTIONS, start=1):
            where = "question %d" % number
            step(where + ": its heading", lambda: label.name == heading(number))
            if number > 1 and not focus.on(pyatspi.ROLE_PUSH_BUTTON, NEXT):
                fail("%s: the focus is not on %s but on %s" % (where, NEXT, focus))
            answer = question.get("answer") or {}
            if "typed" in answer:
                tab_until(lambda: focus.on(pyatspi.ROLE_TEXT, FIELD_LABEL), 3, where + ": the answer field")
                type_answer(focus.node, answer["typed"], where)
                score += 1
            elif "options" in question:
                chosen.append(answer_options(number, position))
                score += chosen[-1] == answer["option"]
            else:
                letters = answer.get("lists") or [question["list items"][-1], question["list items"][2]]
                for index, letter in enumerate(letters, start=1):
                    name = str(index)
                    tab_until(lambda: focus.name == name and focus.role in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT),
                              3 if index == 1 else 1, "%s: list %d" % (where, index))
                    field = focus.node
                    if field.getRole() == pyatspi.ROLE_COMBO_BOX:
                        field = next((c for c in field if c is not None and c.getRole() == pyatspi.ROLE_TEXT), field)
                    pick(field, question["list items"], letter, "%s, list %d" % (where, index))
                score += "lists" in answer
            if not focus.on(pyatspi.ROLE_PUSH_BUTTON, NEXT):
                # On past the rest of five lists and the question's text.
                tab_until(lambda: focus.on(pyatspi.ROLE_PUSH_BUTTON, NEXT), 6, where + ": " + NEXT)
            if number < len(QUESTIONS):
                press("Return", "%s: Enter on %s going on" % (where, NEXT), lambda: label.name == heading(number + 1))
            else:
                press("Return", "%s: Enter on %s handing the focus to %s" % (where, NEXT, RESULT_BUTTON),
                      lambda: focus.on(pyatspi.ROLE_PUSH_BUTTON, RESULT_BUTTON))
        total = score + 1  # "итог" counts question 15 once more
        expected = as_shown(filled(QUIZ["result"], total, sentence_for(total)))
        key("Return")
        result = step("the result after Enter on " + RESULT_BUTTON, lambda: next(
            (n for n in walk(window) if n.getRole() == pyatspi.ROLE_LABEL and is_result(n.name) and shown(n)), None))
        if result.name != expected:
            fail("options at position %d (chosen %r): the result reads %r, the answers earn %r"
                 % (position, chosen, result.name, expected))
        if on_result:
            on_result(program)
        close(program, "the quiz")
    print("PASS: the quiz by keys, options at position %d (chosen %s): every answer control reached with Tab, "
          "%s reached after question 15, result %r" % (position, chosen, RESULT_BUTTON, expected), flush=True)


# Each of Geomka's commands, in the order of its buttons: the kind of figure its dialogs ask for
# (their captions named in the expected texts; none for the command that reads points.txt), the
# figure's points, and the message it shows for them.
FARTHEST_POINTS = "1 2\n-5 3\n4 4\n"
SQUARE = [(0, 0), (4, 0), (4, 4), (0, 4)]


def message(name, *values):
    return as_shown(filled(GEOMETRY["messages"][name], *values))


COMMANDS = [
    ("centroid", {"A": (0, 0), "B": (3, 0), "C": (0, 3)}, message("centroid", 1, 1)),
    (None, None, message("farthest point", -5, 3)),
    ("segment", {"A": (0, 0), "B": (5, 7)}, message("segment centre", 2, 4)),
    ("segment", {"A": (0, 0), "B": (3, 4)}, message("length", 5)),
    ("triangle", {"A": (0, 0), "B": (8, 0), "C": (0, 6)}, "24"),
    ("triangle", {"A": (0, 0), "B": (8, 0), "C": (0, 6)}, message("radii", 2, 5)),
    ("polygon", SQUARE, message("perimeter", 16)),
    ("polygon", SQUARE, "2"),
]
# The keys that run the commands, in turn.
RUN_KEYS = ["Return", "space", "KP_Enter"]


def dialogs(kind, figure):
    """The captions of the command's dialogs and what is typed into each."""
    prompts = GEOMETRY["prompts"]
    if kind is None:
        return []
    if kind == "polygon":
        asked = [(prompts["vertex count"], len(figure))]
        for number, (x, y) in enumerate(figure, start=1):
            asked += [(filled(prompts["X of vertex"], number), x), (filled(prompts["Y of vertex"], number), y)]
        return asked
    asked = []
    for name in GEOMETRY["dialogs"][kind]:  # "Y of A", "Cyrillic X of C"...
        words = name.split()
        x, y = figure[words[-1]]
        asked.append((prompts[name], x if words[-3] == "X" else y))
    return asked


def run_geomka(geomka):
    with open(os.path.join(os.environ.get("TMPDIR", "/tmp"), "points.txt"), "w") as points:
        points.write(FARTHEST_POINTS)
    buttons = GEOMETRY["buttons"]
    with running(geomka) as program:
        app, window = wait_for_window(program, GEOMETRY["title"], "Geomka")
        nodes = {name: find(window, pyatspi.ROLE_PUSH_BUTTON, name) for name in buttons}
        missing = [name for name, node in nodes.items() if node is None]
        if missing:
            fail("Geomka's buttons %r not found" % missing)

        def focus_on(name):
            return has_state(nodes[name], pyatspi.STATE_FOCUSED)

        step("the focus on %r at start" % buttons[0], lambda: focus_on(buttons[0]))
        for number, (button, (kind, figure, expected)) in enumerate(zip(buttons, COMMANDS), start=1):
            where = "Geomka's button %d" % number
            if number > 1:
                press("Tab", where + ": reached with Tab", lambda: focus_on(button))
            key(RUN_KEYS[(number - 1) % len(RUN_KEYS)])
            for caption, entry in dialogs(kind, figure):
                dialog = step("%s: the dialog %r" % (where, caption),
                              lambda: window_named(app, caption, pyatspi.ROLE_DIALOG))
                step("%s: the focus in the dialog %r" % (where, caption), lambda: focused(dialog, pyatspi.ROLE_TEXT))
                type_text(str(entry))
                hold("Return", "%s: the dialog %r closed with Enter" % (where, caption),
                     lambda: window_named(app, caption, pyatspi.ROLE_DIALOG) is None)
            box = step(where + ": the message box", lambda: window_named(
                app, GEOMETRY["message title"], pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT))
            texts = [n.name for n in walk(box) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
            if expected not in texts:
                fail("%s: the message box reads %r, not %r" % (where, texts, expected))
            hold("Return", where + ": the message box closed with Enter", lambda: window_named(
                app, GEOMETRY["message title"], pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) is None)
            step(where + ": the focus back on the button after the message", lambda: focus_on(button))
        for name in reversed(buttons[:-1]):
            press("shift+Tab", "Geomka: %r reached with Shift+Tab" % name, lambda: focus_on(name))
        close_on_request(program, "Geomka")
    print("PASS: Geomka by keys: each of the eight commands run from its button, every dialog answered, "
          "every message as expected, the focus back on the button after each; Tab and Shift+Tab over "
          "the buttons", flush=True)


def main():
    quiz, geomka = sys.argv[1:3]
    keys_without_repeat()  # every press counts
    started = time.monotonic()
    for position in range(1, 5):
        take_quiz(quiz, position)
    run_geomka(geomka)
    print("keyboard walk: %.0f seconds" % (time.monotonic() - started), flush=True)


if __name__ == "__main__":
    main()
