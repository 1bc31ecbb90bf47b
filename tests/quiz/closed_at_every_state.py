#!/usr/bin/env python3
"""Closes the quiz window in every state of the quiz and checks that the program then ends with
exit code 0: on each of the 15 questions, once the questions are over, and with the result
shown. For each state the built program is started afresh on an X server; "далее" is pressed
with Enter (the focus starts on it and stays there), "итог" through its accessible press action,
and the window is closed with Alt+F4, which the window manager turns into the close request the
close box sends. What is on screen is read through the accessibility bus (AT-SPI), the way a
screen reader reads it, so each close happens only once the state is really shown.

Usage: tests/desktop/session.sh --window-manager closed_at_every_state.py PATH_TO_TEST_PROGRAM
"""
import sys
import tempfile

import pyatspi

from desktop import (QUIZ, close, fail, find, heading, is_result, key, shown, start, stop, wait_for,
                     wait_for_state, wait_for_window, walk)

TITLE = QUIZ["title"]
NEXT = QUIZ["next"]
RESULT = QUIZ["result button"]
# LeakSanitizer's own thread that stops the program for the leak check at exit now and then
# crashes (google/sanitizers#1353): that says nothing about the program, so the state is tried
# again. A leak the check reports, or any other failure, still fails at once.
SANITIZER_CRASH = "LeakSanitizer has encountered a fatal error"
ATTEMPTS = 3


def heading_is(window, text):
    return find(window, pyatspi.ROLE_LABEL, text)


def close_in_state(quiz, name, next_presses, result_presses):
    """Returns the program's exit code and what it wrote to its standard error."""
    errors = tempfile.TemporaryFile()
    program = start(quiz, stderr=errors)
    try:
        app, window = wait_for_window(program, TITLE, "the quiz")
        wait_for("question 1", lambda: heading_is(window, heading(1)))
        next_button = find(window, pyatspi.ROLE_PUSH_BUTTON, NEXT)
        wait_for_state("the focus on " + NEXT, next_button, pyatspi.STATE_FOCUSED)
        if next_presses:
            key("--repeat", str(next_presses), "--delay", "20", "Return")
        if 0 < next_presses < 15:
            wait_for("question %d" % (next_presses + 1),
                     lambda: heading_is(window, heading(next_presses + 1)))
        elif next_presses == 15:
            wait_for_state(NEXT + " greyed out", next_button, pyatspi.STATE_ENABLED, present=False)
        for press in range(result_presses):
            result_button = find(window, pyatspi.ROLE_PUSH_BUTTON, RESULT)
            result_button.queryAction().doAction(0)
            # The press goes down at once and clicks a moment later; only then is it done, even
            # when, as on the second press, the screen does not change.
            wait_for_state("the press of " + RESULT, result_button, pyatspi.STATE_PRESSED, present=False)
            wait_for("the result", lambda: next((n for n in walk(window) if n.getRole() == pyatspi.ROLE_LABEL
                                                 and is_result(n.name) and shown(n)), None))

        code = close(program, "the quiz, closed on " + name + ",")
    finally:
        stop(program)
        errors.seek(0)
        written = errors.read().decode(errors="replace")
        sys.stderr.write(written)
        errors.close()
    return code, written


def main():
    quiz = sys.argv[1]
    states = [("question %d" % number, number - 1, 0) for number in range(1, 16)]
    states += [("the end of the questions", 15, 0), ("the result shown twice", 15, 2)]
    for name, next_presses, result_presses in states:
        for attempt in range(1, ATTEMPTS + 1):
            code, written = close_in_state(quiz, name, next_presses, result_presses)
            if code == 0 or SANITIZER_CRASH not in written or attempt == ATTEMPTS:
                break
            print("NOTE: closed on %s, the leak checker crashed; trying again" % name, flush=True)
        if code != 0:
            fail("closed on %s, the quiz ended with exit code %d" % (name, code))
        print("PASS: closed on %s, exit code 0" % name, flush=True)


if __name__ == "__main__":
    main()
