#!/usr/bin/env python3
"""The manual pages as man shows them in each locale, and as groff formats them for each terminal
device, with every troff warning on: no warning, the page of the locale's language, and every
quoted text of the window there and filled in.

The English pages quote the window's Russian texts. Where the output can show Cyrillic (UTF-8,
CP1251, KOI8-R) they are the designed texts of tests/expected/texts.json; where it cannot (the C
locale's ASCII, Latin-1) they are the same texts in Latin letters, as "in Latin letters" of
texts.json gives them, in the same order. The Russian pages show their quoted texts in every
Russian locale as in UTF-8.

Prints each fault and exits 1 when there is any; prints "PASS" and exits 0 otherwise.
    man_in_locales.py CONFIGURED_MAN_DIR TEXTS_JSON LOCALES_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

PAGES = {"geomka": ("geometry", "title"), "maxima-quiz": ("quiz", "title")}
ENGLISH, RUSSIAN = "English", "Russian"
# Encodings of the output that have no Cyrillic letters.
LATIN_ONLY = {"ascii", "latin-1"}
# (what formats the page, the locale or device, the page's language, the output's encoding)
# The first run of each language shows the texts the others are compared with.
RUNS = [
    ("groff", "utf8", ENGLISH, "utf-8"),
    ("groff", "utf8", RUSSIAN, "utf-8"),
    ("man", "C", ENGLISH, "ascii"),
    ("man", "C.UTF-8", ENGLISH, "utf-8"),
    ("man", "en_US.UTF-8", ENGLISH, "utf-8"),
    ("man", "ru_RU.UTF-8", RUSSIAN, "utf-8"),
    ("man", "ru_RU.KOI8-R", RUSSIAN, "koi8-r"),
    ("man", "ru_RU.CP1251", RUSSIAN, "cp1251"),
    ("groff", "ascii", ENGLISH, "ascii"),
    ("groff", "latin1", ENGLISH, "latin-1"),
]
HEADING = {ENGLISH: "NAME", RUSSIAN: "ИМЯ"}
CYRILLIC = re.compile("[\u0400-\u04ff]")
# Wide enough that no paragraph is broken or hyphenated, so a quoted text stays on one line.
WIDTH = 2000

failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def strings(value):
    """Every text in a part of texts.json."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings(item)


def formatted(how, where, page, tree, locales):
    """Runs man (in the locale `where`, finding the page in the manual tree) or groff (for the
    device `where`, on the page's file): status, output bytes, error text."""
    env = {key: value for key, value in os.environ.items()
           if not key.startswith("LC_") and key not in ("LANGUAGE", "MANOPT", "MAN_KEEP_FORMATTING")}
    env.update(LOCPATH=locales, MANPATH=tree, MANWIDTH=str(WIDTH), MANPAGER="cat", PAGER="cat")
    if how == "man":
        env["LANG"] = where
        command = ["man", "--warnings=w", os.path.basename(page)[:-2]]
    else:
        env["LANG"] = "C.UTF-8"
        command = ["groff", "-ww", "-k", "-Kutf8", "-man", "-T" + where, "-P-c",
                   f"-rLL={WIDTH}n", "-rHY=0", page]
    result = subprocess.run(command, env=env, capture_output=True, timeout=60)
    return result.returncode, result.stdout, result.stderr.decode("utf-8", "replace")


def quoted(text):
    """The quoted texts, in order: between typographic quotes or, where the encoding has none,
    between straight ones."""
    text = text.replace("\u201c", '"').replace("\u201d", '"')
    quotes = []
    for line in text.splitlines():
        if line.count('"') % 2:
            fail(f"an unmatched quotation mark in the line {line.strip()!r}")
        quotes += [" ".join(quote.split()) for quote in re.findall(r'"([^"]*)"', line)]
    return quotes


def main():
    man_dir, texts_file, locales = sys.argv[1:4]
    with open(texts_file, encoding="utf-8") as file:
        texts = json.load(file)
    latin = {key: value for key, value in texts["in Latin letters"].items() if key != "about"}
    designed = {text.strip() for part in ("quiz", "geometry") for text in strings(texts[part])}
    with tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "man1"))
        os.makedirs(os.path.join(tree, "ru", "man1"))
        files = {}
        for command in PAGES:
            files[command, ENGLISH] = os.path.join(tree, "man1", command + ".1")
            files[command, RUSSIAN] = os.path.join(tree, "ru", "man1", command + ".1")
            shutil.copy(os.path.join(man_dir, command + ".1"), files[command, ENGLISH])
            shutil.copy(os.path.join(man_dir, "ru", command + ".1"), files[command, RUSSIAN])
        for command, (part, key) in PAGES.items():
            title = texts[part][key].strip()
            reference = {}
            for how, where, language, encoding in RUNS:
                what = f"{how} {command} ({language}) under {where}"
                status, output, errors = formatted(how, where, files[command, language], tree,
                                                   locales)
                if status != 0 or errors:
                    fail(f"{what}: status {status}, says: {errors.strip()[:600]}")
                try:
                    # Without overstriking: grotty writes bold as letter, backspace, letter.
                    text = re.sub(".\b", "", output.decode(encoding))
                except UnicodeDecodeError as error:
                    fail(f"{what}: the output is not {encoding}: {error}")
                    continue
                if not re.search(rf"^{HEADING[language]}$", text, re.M):
                    fail(f"{what}: not the {language} page (no heading {HEADING[language]})")
                    continue
                quotes = quoted(text)
                if any(not quote for quote in quotes):
                    fail(f"{what}: an empty quotation: {quotes}")
                if language not in reference:
                    reference[language] = quotes
                    if title not in quotes:
                        fail(f"{what}: the window's title \u201c{title}\u201d is not quoted: {quotes}")
                    for quote in quotes:
                        if CYRILLIC.search(quote) and quote not in designed:
                            fail(f"{what}: \u201c{quote}\u201d is no text of the window")
                        if language == ENGLISH and CYRILLIC.search(quote) and quote not in latin:
                            fail(f"{what}: \u201c{quote}\u201d has no Latin form in texts.json")
                    continue
                expected = reference[language]
                if encoding in LATIN_ONLY:
                    expected = [latin.get(quote, quote) for quote in expected]
                if quotes != expected:
                    fail(f"{what}: quotes {quotes}, expected {expected}")
    if failures:
        return 1
    print("PASS: the manual pages in every locale and on every terminal device")
    return 0


if __name__ == "__main__":
    sys.exit(main())
