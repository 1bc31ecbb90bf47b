#!/usr/bin/env python3
"""Runs the Orca screen reader on both programs and checks what it says. Orca runs with its own
settings (speech on, no speech server: each utterance goes to its debug file as a line
"SPEECH OUTPUT: '...'", which is read here), in Russian; the programs are driven with keys only,
through xdotool, the way a blind user works them. Every utterance is printed; the script fails
when a question, a choice, a list's name or a result is not spoken, or a result is spoken twice;
when an option is not spoken in words as it gets the focus; or when, after a choice, the question
is read again or "далее" (which then has the focus) is spoken before the choice.

Usage (inside tests/desktop/session.sh --window-manager): screenreader.py QUIZ GEOMKA
SCREENREADER_KEEP_LOG=FILE keeps a copy of Orca's whole debug file.
"""
import os
import re
import shutil
import subprocess
import sys
import time

from desktop import (GEOMETRY, QUIZ, as_shown, choice_announced, dialog_captions, filled, heading, key as press_keys,
                     option_names, poll, running, type_text)

WAIT = 20  # seconds to wait for an utterance


NEXT, RESULT_BUTTON = QUIZ["next"], QUIZ["result button"]


def right_choice(number, question):
    """The right option's caption, its name (punctuation alone is named by its caption followed by
    its words) and what is announced when it is chosen; None for a question without options."""
    option = (question["answer"] or {}).get("option")
    if option is None:
        return None
    return question["options"][option - 1], option_names(number)[option - 1], choice_announced(number, option)


# The first line of each question as the quiz shows it, and for the choice questions the right
# option's caption, name and announcement.
QUESTIONS = [(question["lines"][0].rstrip(), right_choice(number, question))
             for number, question in enumerate(QUIZ["questions"], start=1)]
TYPED = {n: q["answer"]["typed"] for n, q in enumerate(QUIZ["questions"], start=1) if "typed" in (q["answer"] or {})}
# The options of each choice question from the top down, as each must be spoken when it gets the
# focus: its caption, and punctuation alone in words too.
OPTIONS = {n: option_names(n) for n, q in enumerate(QUIZ["questions"], start=1) if "options" in q}
# The letters typed into the lists: question 13 earns nothing whatever they are.
LISTS = {n: q["answer"]["lists"] if q["answer"] else ["д", "в", "а", "б", "г"]
         for n, q in enumerate(QUIZ["questions"], start=1) if "lists shown" in q}
RESULT = [part.strip() for part in filled(QUIZ["result"], 15, QUIZ["grades"][-1]["sentence"]).split("\r")]
GEOMKA_DIALOGS = list(zip(dialog_captions("centroid"), ["0", "0", "0", "6", "3", "0"]))
GEOMKA_RESULT = as_shown(filled(GEOMETRY["messages"]["centroid"], 2, 1))

failures = []


class Speech:
    """The utterances of Orca's debug file, read as they come."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.spoken = []  # every utterance so far
        self.mark = 0     # utterances before this index have been looked at

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                text = log.read()
        except FileNotFoundError:
            return
        # An utterance may span lines; it ends with the closing quote and the voice's settings.
        end = text.rfind("\n")
        if end < 0:
            return
        self.offset += len(text[:end + 1].encode("utf-8"))
        for match in re.finditer(r"SPEECH OUTPUT: '(.*?)'\s?(?:\{|voice=|$)", text[:end + 1], re.S | re.M):
            utterance = re.sub(r"\n\s+", "\n", match.group(1))
            self.spoken.append(utterance)
            print("  spoken: " + utterance.replace("\n", " | "), flush=True)

    def heard(self, check):
        """Reads what has come and returns the index of the first utterance after the mark for
        which check is true, or None."""
        self.read()
        return next((index for index in range(self.mark, len(self.spoken)) if check(self.spoken[index])), None)

    def wait(self, what, check, timeout=WAIT):
        """Waits for an utterance after the mark for which check is true; records a failure when
        none comes. Moves the mark past it."""
        index = poll(lambda: self.heard(check), timeout)
        if index is None:
            failures.append(what)
            print("FAIL: not spoken: " + what, flush=True)
            return False
        self.mark = index + 1
        return True

    def settle(self, quiet=0.8):
        """Waits until nothing new has been said for a moment, and marks everything as seen."""
        count = -1
        while count != len(self.spoken):
            count = len(self.spoken)
            time.sleep(quiet)
            self.read()
        self.mark = len(self.spoken)


def key(*keys):
    """Presses keys a little apart, so that Orca speaks each one's result."""
    press_keys("--delay", "150", *keys)


def plain(said):
    """An utterance without the full stop Orca puts at its end."""
    return said[:-1] if said.endswith(".") else said


def tab_to(speech, name, keys=("Tab",)):
    """Presses the keys until the focus is on the control called name; false after 12 presses."""
    for _ in range(12):
        speech.settle(0.4)
        key(*keys)
        if poll(lambda: speech.heard(lambda said: plain(said) == name or said.startswith(name + " ")), 3) is not None:
            return True
    return False


def option_to(speech, caption):
    """Moves the focus among the options with the arrow keys until it is on caption."""
    for direction in ("Up", "Down"):
        for _ in range(4):
            speech.read()
            said = [plain(s) for s in speech.spoken[speech.mark:]]
            if caption in said:
                speech.settle(0.4)
                return True
            speech.settle(0.4)
            key(direction)
            time.sleep(0.5)
    return False


def visit_options(speech, number):
    """Tabs onto the options of the question (Tab lands on the first, the top one),
    moves up to the first with the arrow keys and down over all of them to the last; each option
    must be spoken by its name, in words, each time it gets the focus."""
    names = OPTIONS[number]
    speech.settle(0.4)
    key("Tab")
    if not speech.wait("an option of question %d spoken as one of %r" % (number, names),
                       lambda said: plain(said) in names):
        return
    landed = names.index(plain(speech.spoken[speech.mark - 1]))
    moves = ([("Up", index) for index in range(landed - 1, -1, -1)]
             + [("Down", index) for index in range(1, len(names))])
    for direction, index in moves:
        speech.settle(0.4)
        key(direction)
        speech.wait("option %d of question %d spoken as %r" % (index + 1, number, names[index]),
                    lambda said: plain(said) == names[index])


def check_after_choice(speech, number, first_line, announced, before):
    """After a choice: the choice is spoken first, then "далее", which has the focus; the question is
    not read again in between. before is the index of the first utterance after the choice. True
    when "далее" has been spoken."""
    if not speech.wait("the choice %r in question %d" % (announced, number),
                       lambda said: plain(said).endswith(announced)):
        return False
    choice = speech.mark - 1
    focused = speech.wait("%s, focused after the choice in question %d" % (NEXT, number),
                          lambda said: plain(said) == NEXT or said.startswith(NEXT + " "))
    again = [said for said in speech.spoken[before:speech.mark if focused else None] if first_line in said]
    if again:
        failures.append("question %d read again after the choice" % number)
        print("FAIL: question %d read again after the choice: %r" % (number, again), flush=True)
    if any(plain(said).startswith(NEXT) for said in speech.spoken[before:choice]):
        failures.append("%s spoken before the choice in question %d" % (NEXT, number))
        print("FAIL: %s spoken before the choice in question %d" % (NEXT, number), flush=True)
    return focused


def run_quiz(quiz, speech):
    print("== The quiz", flush=True)
    with running(quiz):
        for number, (first_line, choice) in enumerate(QUESTIONS, start=1):
            on_next = False  # whether "далее" has the focus after a choice
            speech.wait("question %d (%s)" % (number, heading(number)),
                        lambda said: said.startswith("уведомление " + heading(number) + "\n" + first_line))
            speech.settle()
            if number in TYPED:
                key("Tab")
                type_text(TYPED[number], delay=80)
            elif choice is not None:
                caption, name, announced = choice
                visit_options(speech, number)
                speech.mark -= 1  # the last option, which has the focus
                # By its caption alone where it is not named in words (which visit_options reports).
                if not option_to(speech, name) and not option_to(speech, caption):
                    failures.append("the option %r in question %d not reached" % (caption, number))
                speech.settle(0.4)
                key("space")
                on_next = check_after_choice(speech, number, first_line, announced, len(speech.spoken))
            else:
                for index, letter in enumerate(LISTS[number], start=1):
                    key("Tab")
                    speech.wait("the name of list %d in question %d" % (index, number),
                                lambda said: re.match(r"%d\b" % index, said) is not None)
                    type_text(letter, delay=80)
            if not on_next and not tab_to(speech, NEXT):
                failures.append("%s not reached on question %d" % (NEXT, number))
            speech.settle()
            key("Return")
        # "далее" greys out and hands the focus to "итог".
        speech.wait("%s, focused after question 15" % RESULT_BUTTON,
                    lambda said: plain(said) == RESULT_BUTTON or said.startswith(RESULT_BUTTON + " "))
        speech.settle()
        key("Return")
        speech.wait("the result", lambda said: all(part in said for part in RESULT))
        speech.settle()


def run_geomka(geomka, speech):
    print("== Geomka", flush=True)
    with running(geomka):
        speech.wait("Geomka's window", lambda said: said.startswith(GEOMETRY["title"]))
        speech.wait("the first button", lambda said: said.startswith(GEOMETRY["buttons"][0]))
        speech.settle()
        key("Return")
        for caption, entry in GEOMKA_DIALOGS:
            speech.wait("the dialog " + caption, lambda said: said.startswith(caption))
            speech.settle()
            type_text(entry, delay=80)
            key("Return")
        speech.wait("the result", lambda said: GEOMKA_RESULT in said)
        speech.settle()
        times = sum(said.count(GEOMKA_RESULT) for said in speech.spoken)
        if times != 1:
            failures.append("the result spoken %d times" % times)
            print("FAIL: the result spoken %d times" % times, flush=True)
        key("Return")
        speech.settle()


def main():
    quiz, geomka = sys.argv[1], sys.argv[2]
    work = os.environ["TMPDIR"]
    home = os.path.join(work, "home")
    for folder in ("config", "data", "cache"):
        os.makedirs(os.path.join(home, folder), exist_ok=True)
    os.environ.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                      XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                      LANGUAGE="ru", LANG="ru_RU.UTF-8", LC_ALL="",
                      # No speech server: Orca then writes what it would say to its debug file only.
                      SPEECHD_CMD="/bin/false")
    log = os.path.join(work, "orca.log")
    prefs = os.path.join(work, "orca")
    os.makedirs(prefs)
    # Orca runs this from its settings folder at start-up: its debug file, opened before, then
    # writes each line as it comes instead of in blocks.
    with open(os.path.join(prefs, "orca-customizations.py"), "w") as customizations:
        customizations.write("import orca.debug\n"
                             "if orca.debug.debugFile:\n"
                             "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
    orca = subprocess.Popen(["orca", "--debug-file", log, "--user-prefs", prefs],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    speech = Speech(log)
    try:
        if not speech.wait("Orca starting", lambda said: True, timeout=60):
            sys.exit(1)
        speech.settle()
        run_quiz(quiz, speech)
        run_geomka(geomka, speech)
    finally:
        orca.terminate()
        try:
            orca.wait(timeout=15)
        except subprocess.TimeoutExpired:
            orca.kill()
            orca.wait()
    if os.environ.get("SCREENREADER_KEEP_LOG"):
        shutil.copy(log, os.environ["SCREENREADER_KEEP_LOG"])
    if failures:
        print("FAIL: %d not spoken as they should be: %s" % (len(failures), "; ".join(failures)), flush=True)
        sys.exit(1)
    print("PASS: every question, option (in words), choice, list name and result spoken; after each "
          "choice the choice, then далее; Geomka's result once", flush=True)


if __name__ == "__main__":
    main()
