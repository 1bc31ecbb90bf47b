#!/usr/bin/env python3
"""Both programs in the hands of a user on a real display, with the devices as a desktop has them:
keys held down while the window system repeats them, the mouse wheel, the window manager moving
windows, clicks anywhere on an option's row, a letter picked from a drop-down list and then typed.
Keys and the pointer go in through xdotool; what is on screen is read through the accessibility
bus.

Modes (the first argument):
- keys: on X11 with the X server's own key repeat on, as desktops have it (500 ms, then 30 a
  second), each kind of control gets a key held down for 1.5 seconds, and acts once: Enter in
  the quiz's answer field (nothing to do there) and on "далее" (question 2 comes, not 3), Space
  on an option (it is chosen and "далее", which takes the focus, is not pressed), Enter on a
  drop-down list (its answer stays), Enter on "итог" (the result the answers earn); Enter on
  Geomka's first button (one input dialog, left empty), Enter on an input dialog with an entry
  (the next dialog only, left empty), Esc on a dialog (the error box ending the command stays).
- keys-busy: the same with every core kept busy.
- keys-wayland: the same under Weston, where Qt repeats a held key itself.
- pointer: on X11, the wheel turned over each kind of control (an answer field, "далее", the
  options, a drop-down list without the focus, Geomka's buttons) changes nothing; a window moved
  by the window manager, partly off the screen, stays where it was put when "далее" shows the
  next question; a click at the far end of an option's row chooses it; a letter picked from a
  list with the mouse and then typed replaces the pick; Geomka's error box for a 255-character
  entry lies within the screen.

Usage: tests/desktop/session.sh --window-manager real_hands.py MODE QUIZ GEOMKA
       (--weston for keys-wayland)
"""
import contextlib
import subprocess
import sys

import pyatspi

from desktop import (GEOMETRY, QUIZ, as_shown, busy_machine, click_at, dialog_captions, display_size, extents, fail,
                     filled, find, focused, has_state, heading, hold_key, is_result, key, keys_without_repeat, poll,
                     request_close, running, settled, shown, text_of, top_windows, type_text, wait_for, wait_for_window,
                     walk, window_named, window_place, x_window)

QUESTIONS = QUIZ["questions"]
NEXT, RESULT_BUTTON, FIELD_LABEL = QUIZ["next"], QUIZ["result button"], QUIZ["field label"]
BUTTONS = GEOMETRY["buttons"]
ERROR_TITLE = GEOMETRY["message title"]
SERVER_REPEAT = True  # keys held are repeated by the X server (else by the program, under Weston)


def hold(name):
    hold_key(name, server_repeat=SERVER_REPEAT)


def close(program):
    """Closes the program's window as its close button does, on X11; under Weston the program is
    ended when its with statement ends."""
    if SERVER_REPEAT:
        request_close(program.pid)
        if program.wait(timeout=20) != 0:
            fail("closed, the program ended with exit code %d" % program.returncode)


class Quiz:
    """The quiz's window as the accessibility bus shows it."""

    def __init__(self, program):
        self.program = program
        self.app, self.window = wait_for_window(program, QUIZ["title"], "the quiz")
        self.label = wait_for("the quiz's heading", lambda: find(self.window, pyatspi.ROLE_LABEL, heading(1)))

    def number(self):
        for number in range(1, len(QUESTIONS) + 1):
            if self.label.name == heading(number):
                return number
        return None

    def wait_question(self, number, what):
        wait_for("%s: question %d" % (what, number), lambda: self.number() == number or None)

    def settled_question(self, number, what):
        """Fails unless the quiz shows question number and stays on it."""
        seen = settled("the question on screen", self.number)
        if seen != number:
            fail("%s: the quiz went on to question %s, not %d" % (what, seen, number), self.program)

    def button(self, name):
        return wait_for("the button " + name, lambda: find(self.window, pyatspi.ROLE_PUSH_BUTTON, name))

    def field(self):
        return wait_for("the answer field", lambda: find(self.window, pyatspi.ROLE_TEXT, FIELD_LABEL))

    def options(self, number):
        names = QUESTIONS[number - 1]["options named"] if "options named" in QUESTIONS[number - 1] \
            else QUESTIONS[number - 1]["options"]
        return [wait_for("the option " + name, lambda: find(self.window, pyatspi.ROLE_RADIO_BUTTON, name))
                for name in names]

    def lists(self, count):
        """The text of each of the first count drop-down lists (named 1, 2...)."""
        found = []
        for index in range(1, count + 1):
            box = wait_for("list %d" % index, lambda: next(
                (n for n in walk(self.window) if n.name == str(index) and shown(n)
                 and n.getRole() in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT)), None))
            text = box if box.getRole() == pyatspi.ROLE_TEXT else next(
                (c for c in box if c is not None and c.getRole() == pyatspi.ROLE_TEXT), box)
            found.append((box, text))
        return found

    def focus(self, node, what):
        """Gives the node the keyboard focus, as a screen reader does (a list hands it to its
        field)."""
        def has_focus():
            return any(has_state(n, pyatspi.STATE_FOCUSED) for n in walk(node)) or None
        node.queryComponent().grabFocus()
        if poll(has_focus, timeout=2) is None and node.getRole() == pyatspi.ROLE_COMBO_BOX:
            # A list does not take the focus from the bus: Tab goes round to it.
            for _ in range(12):
                key("Tab")
                if poll(has_focus, timeout=2) is not None:
                    break
        wait_for("the focus on " + what, has_focus)

    def next_question(self, number):
        """Presses "далее" with a short Enter and waits for question number + 1."""
        self.focus(self.button(NEXT), NEXT)
        key("Return")
        self.wait_question(number + 1, "Enter on " + NEXT)


def checked(options):
    return [index for index, option in enumerate(options, start=1) if has_state(option, pyatspi.STATE_CHECKED)]


def answer_rightly(quiz, number):
    """Gives question number its right answer by keys (an option chosen through the bus, a typed
    answer, letters picked with Down) and returns the points it earns."""
    question = QUESTIONS[number - 1]
    answer = question.get("answer") or {}
    if "typed" in answer:
        field = quiz.field()
        quiz.focus(field, "the answer field")
        type_text(answer["typed"])
        wait_for("the answer typed", lambda: text_of(field) == answer["typed"] or None)
        return 1
    if "option" in answer:
        option = quiz.options(number)[answer["option"] - 1]
        quiz.focus(option, "the right option")
        key("space")
        wait_for("the option chosen", lambda: has_state(option, pyatspi.STATE_CHECKED) or None)
        return 1
    if "lists" in answer:
        items = question["list items"]
        for (box, text), letter in zip(quiz.lists(len(answer["lists"])), answer["lists"]):
            quiz.focus(box, "a list")
            for item in items[:items.index(letter) + 1]:
                key("Down")
                wait_for("the list at %r" % item, lambda: text_of(text) == item or None)
        return 1
    return 0


def sentence_for(score):
    return next(grade["sentence"] for grade in QUIZ["grades"]
                if grade["lowest score"] <= score <= grade["highest score"])


def quiz_held_keys(path):
    with running(path) as program:
        quiz = Quiz(program)
        score = 0
        # The answer field: Enter held there does nothing, and the typed answer stays.
        field = quiz.field()
        quiz.focus(field, "the answer field")
        type_text(QUESTIONS[0]["answer"]["typed"])
        wait_for("the answer typed", lambda: text_of(field) == QUESTIONS[0]["answer"]["typed"] or None)
        hold("Return")
        quiz.settled_question(1, "Enter held in the answer field")
        if text_of(field) != QUESTIONS[0]["answer"]["typed"]:
            fail("Enter held in the answer field left %r in it" % text_of(field))
        score += 1
        # "далее": Enter held on it goes on once.
        quiz.focus(quiz.button(NEXT), NEXT)
        hold("Return")
        quiz.settled_question(2, "Enter held on %s at question 1" % NEXT)
        # An option: Space held on it chooses it, and the repeats do not press "далее", which the
        # choice hands the focus to.
        options = quiz.options(2)
        right = QUESTIONS[1]["answer"]["option"]
        quiz.focus(options[right - 1], "option %d" % right)
        hold("space")
        quiz.settled_question(2, "Space held on option %d of question 2" % right)
        if checked(options) != [right]:
            fail("Space held on option %d of question 2: chosen %r" % (right, checked(options)))
        score += 1
        number = 2
        while number < 14:
            quiz.next_question(number)
            number += 1
            score += answer_rightly(quiz, number) if number != 14 else 0
        # A drop-down list: Enter held on it leaves its answer (none yet) and the question.
        lists = quiz.lists(2)
        quiz.focus(lists[0][0], "list 1")
        hold("Return")
        quiz.settled_question(14, "Enter held on list 1 of question 14")
        if [text_of(text) for _, text in lists] != ["", ""]:
            fail("Enter held on list 1 of question 14: the lists read %r" % [text_of(t) for _, t in lists])
        score += answer_rightly(quiz, 14)
        quiz.next_question(14)
        score += answer_rightly(quiz, 15)
        quiz.focus(quiz.button(NEXT), NEXT)
        key("Return")
        result_button = quiz.button(RESULT_BUTTON)
        wait_for("the focus on " + RESULT_BUTTON, lambda: has_state(result_button, pyatspi.STATE_FOCUSED) or None)
        # "итог" held: the result the answers earn ("итог" counts question 15 once more).
        hold("Return")
        total = score + 1
        expected = as_shown(filled(QUIZ["result"], total, sentence_for(total)))
        result = settled("the result", lambda: next((n.name for n in walk(quiz.window) if n.getRole() == pyatspi.ROLE_LABEL
                                                    and shown(n) and is_result(n.name)), None))
        if result != expected:
            fail("Enter held on %s: the result reads %r, the answers earn %r" % (RESULT_BUTTON, result, expected))
        close(program)
    print("PASS: the quiz with keys held: one press each on the field, %s, an option, a list and %s; result %r"
          % (NEXT, RESULT_BUTTON, expected), flush=True)


def held_into_one_dialog(app, key, where, caption):
    """Holds the key where the focus is (`where`, said in a failure) and checks that Geomka then
    shows the one dialog `caption`, its entry focused and empty; returns the entry."""
    hold(key)
    shown_now = settled("Geomka's windows", lambda: geomka_windows(app))
    if shown_now != [caption]:
        fail("%s held on %s: windows %r, not the one dialog %r" % (key, where, shown_now, caption))
    dialog = window_named(app, caption)
    entry = wait_for("the entry of " + caption, lambda: focused(dialog, pyatspi.ROLE_TEXT))
    if text_of(entry) != "":
        fail("the entry of %r holds %r" % (caption, text_of(entry)))
    return entry


def geomka_windows(app):
    """The names of Geomka's shown windows besides its main window."""
    return sorted(w.name for w in top_windows(app) if w.name != GEOMETRY["title"])


def geomka_held_keys(path):
    captions = dialog_captions("centroid")
    with running(path) as program:
        app, form = wait_for_window(program, GEOMETRY["title"], "Geomka")
        button = wait_for("the focus on a button", lambda: focused(form, pyatspi.ROLE_PUSH_BUTTON))
        if button.name != BUTTONS[0]:
            fail("the focus at start-up on %r" % button.name)
        # Enter held on the button: its first dialog, once, and left as it came.
        entry = held_into_one_dialog(app, "Return", repr(BUTTONS[0]), captions[0])
        # Enter held on a dialog with an entry: the next dialog, once, empty.
        type_text("1")
        wait_for("1 typed", lambda: text_of(entry) == "1" or None)
        entry = held_into_one_dialog(app, "Return", "the dialog %r" % captions[0], captions[1])
        # Esc held on a dialog: the command ends in its error box, which stays.
        hold("Escape")
        shown_now = settled("Geomka's windows", lambda: geomka_windows(app))
        if shown_now != [ERROR_TITLE]:
            fail("Esc held on the dialog %r: windows %r, not the error box" % (captions[1], shown_now))
        key("Return")
        wait_for("the error box closed", lambda: geomka_windows(app) == [] or None)
        back = wait_for("the focus back on a button", lambda: focused(form, pyatspi.ROLE_PUSH_BUTTON))
        if back.name != BUTTONS[0]:
            fail("the focus went back to %r" % back.name)
        close(program)
    print("PASS: Geomka with keys held: one dialog from the button, the next from a dialog, the error box stays",
          flush=True)


def centre(node):
    x, y, width, height = extents(node)
    return x + width // 2, y + height // 2


def wheel_over(node):
    x, y = centre(node)
    for button in (4, 4, 5, 5, 5):
        click_at(x, y, button)


def quiz_pointer(path):
    with running(path) as program:
        quiz = Quiz(program)
        window_id = x_window(program.pid)
        screen_width, screen_height = display_size()
        # The wheel over the answer field and over "далее".
        field = quiz.field()
        quiz.focus(field, "the answer field")
        type_text(QUESTIONS[0]["answer"]["typed"])
        wait_for("the answer typed", lambda: text_of(field) == QUESTIONS[0]["answer"]["typed"] or None)
        for node in (field, quiz.button(NEXT)):
            wheel_over(node)
        quiz.settled_question(1, "the wheel over the field and " + NEXT)
        if text_of(field) != QUESTIONS[0]["answer"]["typed"]:
            fail("the wheel changed the answer field to %r" % text_of(field))
        # Moved by the window manager, partly off the screen's right edge: stays put.
        width = extents(quiz.window)[2]
        put = (screen_width - width // 2, 300)
        subprocess_run("xdotool", "windowmove", "--sync", window_id, *map(str, put))
        placed = settled("the window's place", lambda: window_place(window_id))
        quiz.next_question(1)
        kept = settled("the window's place", lambda: window_place(window_id))
        if kept != placed:
            fail("moved to %r, the window went to %r at question 2" % (placed, kept))
        # The wheel over each option: none is chosen.
        options = quiz.options(2)
        subprocess_run("xdotool", "windowmove", "--sync", window_id, "40", "40")
        placed = settled("the window's place", lambda: window_place(window_id))
        for option in options:
            wheel_over(option)
        quiz.settled_question(2, "the wheel over the options")
        if checked(options):
            fail("the wheel over the options chose %r" % checked(options))
        # A click at the far end of the right option's row chooses it.
        right = QUESTIONS[1]["answer"]["option"]
        x, y, row_width, height = extents(options[right - 1])
        click_at(x + row_width - 3, y + height // 2)
        wait_for("option %d chosen by a click at its row's end" % right,
                 lambda: checked(options) == [right] or None)
        number = 2
        # Moved down, partly off the bottom: stays put at the next questions.
        height = extents(quiz.window)[3]
        put = (60, screen_height - height // 2)
        subprocess_run("xdotool", "windowmove", "--sync", window_id, *map(str, put))
        placed = settled("the window's place", lambda: window_place(window_id))
        while number < 14:
            quiz.next_question(number)
            number += 1
            kept = window_place(window_id)
            if kept != placed:
                fail("moved to %r, the window went to %r at question %d" % (placed, kept, number))
            if number != 14:
                answer_rightly(quiz, number)
        subprocess_run("xdotool", "windowmove", "--sync", window_id, "40", "40")
        settled("the window's place", lambda: window_place(window_id))
        # The wheel over a list without the focus: its answer stays, the focus stays.
        lists = quiz.lists(2)
        next_button = quiz.button(NEXT)
        quiz.focus(next_button, NEXT)
        for box, _ in lists:
            wheel_over(box)
        settled("the lists", lambda: [text_of(t) for _, t in lists])
        if [text_of(t) for _, t in lists] != ["", ""] or not has_state(next_button, pyatspi.STATE_FOCUSED):
            fail("the wheel over the lists: they read %r, the focus on %s"
                 % ([text_of(t) for _, t in lists], NEXT if has_state(next_button, pyatspi.STATE_FOCUSED) else "a list"))
        # A letter picked with the mouse, then a letter typed: the typed one replaces the pick.
        items = QUESTIONS[13]["list items"]
        box, text = lists[0]
        x, y, box_width, box_height = extents(box)
        click_at(x + box_width - 5, y + box_height // 2)
        item = wait_for("the list's item %r" % items[1], lambda: next(
            (n for n in walk(box) if n.getRole() == pyatspi.ROLE_LIST_ITEM and n.name == items[1] and shown(n)), None))
        click_at(*centre(item))
        wait_for("%r picked" % items[1], lambda: text_of(text) == items[1] or None)
        # xdotool now and then drops a Cyrillic letter: type again while the pick is untouched.
        for _ in range(3):
            type_text(items[0])
            if poll(lambda: text_of(text) != items[1] or None, timeout=3):
                break
        if settled("list 1", lambda: text_of(text)) != items[0]:
            fail("%r picked, %r typed: the list reads %r" % (items[1], items[0], text_of(text)))
        close(program)
    print("PASS: the quiz with the wheel, moved windows, a row's far end, pick then type", flush=True)


def geomka_pointer(path):
    with running(path) as program:
        app, form = wait_for_window(program, GEOMETRY["title"], "Geomka")
        buttons = [wait_for("the button " + name, lambda: find(form, pyatspi.ROLE_PUSH_BUTTON, name)) for name in BUTTONS]
        for button in buttons:
            wheel_over(button)
        shown_now = settled("Geomka's windows", lambda: geomka_windows(app))
        if shown_now:
            fail("the wheel over the buttons opened %r" % shown_now)
        # The error box for a 255-character entry lies within the screen.
        buttons[0].queryComponent().grabFocus()
        key("Return")
        caption = dialog_captions("centroid")[0]
        dialog = wait_for("the dialog " + caption, lambda: window_named(app, caption))
        entry = wait_for("the entry", lambda: focused(dialog, pyatspi.ROLE_TEXT))
        type_text("W" * 255, delay=2)
        wait_for("255 W typed", lambda: text_of(entry) == "W" * 255 or None)
        key("Return")
        box = wait_for("the error box", lambda: window_named(app, ERROR_TITLE))
        settled("the error box's place", lambda: extents(box))
        x, y, width, height = extents(box)
        screen_width, screen_height = display_size()
        if x < 0 or y < 0 or x + width > screen_width or y + height > screen_height:
            fail("the error box for 255 characters lies at %r, off the %dx%d screen"
                 % ((x, y, width, height), screen_width, screen_height))
        key("Return")
        wait_for("the error box closed", lambda: geomka_windows(app) == [] or None)
        close(program)
    print("PASS: Geomka with the wheel over its buttons; the long error box within the screen", flush=True)


def subprocess_run(*command):
    subprocess.run(list(command), check=True)


def main():
    mode, quiz, geomka = sys.argv[1:4]
    if mode == "pointer":
        quiz_pointer(quiz)
        geomka_pointer(geomka)
        return
    # The X server repeats keys only while one is held (hold_key); under Weston, Qt repeats them
    # itself, and the X server's repeats would come through Weston's window too.
    keys_without_repeat()
    global SERVER_REPEAT
    SERVER_REPEAT = mode != "keys-wayland"
    with busy_machine() if mode == "keys-busy" else contextlib.nullcontext():
        quiz_held_keys(quiz)
        geomka_held_keys(geomka)


if __name__ == "__main__":
    main()
