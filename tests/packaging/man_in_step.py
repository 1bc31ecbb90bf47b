#!/usr/bin/env python3
"""Whether a translated manual page is in step with the English page it translates.

Both pages are read as sequences of what a translation keeps: the title line without its
manual name, the sections in order (the translated headings mapped back to the English ones), every
entry (.TP) and paragraph (.PP, .IP, blank line) and any other macro, the command named in NAME,
every bold word and every italic name (the arguments of .B and .I, the bold and italic parts of
.BR, .RB, .IR, .IB, .BI and .RI, and \\fB, \\fI in the text), every text in \\(lq...\\(rq, and
every number written in figures. Italic words after a bold or roman part (.BI, .RI) are
placeholders such as "option" or "name", which a translation translates: only their places are
compared. Everything else is prose, free to differ.

A page is read as it is formatted on a device that has Cyrillic letters: of a condition on a
glyph (.ie c \\[u0418], .el, .if !c ...) the branch such a device takes, strings defined with .ds
put in where \\*[name] uses them. Conditions and definitions themselves are no part of the
sequence, so an English page may give its Russian texts in Latin letters on other devices.

Prints nothing and exits 0 when the sequences agree; otherwise prints the first difference, with
the file, line and section of each side, and exits 1.
    man_in_step.py ENGLISH_PAGE TRANSLATED_PAGE
"""
import re
import sys

# The section headings of Debian's Russian manual pages.
HEADINGS = {
    "ИМЯ": "NAME",
    "ОБЗОР": "SYNOPSIS",
    "ОПИСАНИЕ": "DESCRIPTION",
    "ПАРАМЕТРЫ": "OPTIONS",
    "ОКРУЖЕНИЕ": "ENVIRONMENT",
    "ФАЙЛЫ": "FILES",
    "КОД ЗАВЕРШЕНИЯ": "EXIT STATUS",
    "СМОТРИТЕ ТАКЖЕ": "SEE ALSO",
}

# The font of each argument of the font macros, repeated for as many arguments as there are;
# "p" is a placeholder: italic after a bold or roman part.
FONTS = {"B": "B", "I": "I", "BR": "BR", "RB": "RB", "IR": "IR", "IB": "IB", "BI": "Bp", "RI": "Rp"}
PARAGRAPHS = {"TP": "entry (.TP)", "PP": "paragraph (.PP)", "P": "paragraph (.PP)",
              "LP": "paragraph (.PP)", "IP": "paragraph (.IP)"}


def arguments(text):
    """A macro line's arguments as groff splits them: at blanks, a double-quoted argument may
    hold blanks, "" inside it is one quote, and its closing quote ends it at once."""
    args, i = [], 0
    while i < len(text):
        if text[i] in " \t":
            i += 1
        elif text[i] == '"':
            i, arg = i + 1, ""
            while i < len(text):
                if text[i] == '"':
                    if text[i + 1:i + 2] == '"':
                        arg, i = arg + '"', i + 2
                        continue
                    i += 1
                    break
                arg, i = arg + text[i], i + 1
            args.append(arg)
        else:
            start = i
            while i < len(text) and text[i] not in " \t":
                i += 1
            args.append(text[start:i])
    return args


def tidy(text):
    """A name as compared: without zero-width escapes, blanks run together."""
    return " ".join(text.replace("\\&", "").replace("\\c", "").split())


class Page:
    def __init__(self, path, headings):
        self.path, self.headings = path, headings
        self.items = []  # (line, section, what, text)
        self.section, self.line = "", 0
        self.quote = None  # (line, text so far) inside \(lq...\(rq
        self.inline_font = "R"
        self.strings = {}
        self.skipping = False  # inside a branch that is not taken, up to its .\}
        self.last_condition = True  # of the last .ie, for its .el
        self.next_line_font = None  # .B or .I alone sets the font of the next text line
        with open(path, encoding="utf-8") as page:
            for self.line, raw in enumerate(page, 1):
                self.read(raw.rstrip("\n"))
        if self.quote:
            self.add("unclosed \\(lq", self.quote[1], self.quote[0])

    def add(self, what, text="", line=None):
        self.items.append((line or self.line, self.section, what, tidy(text)))

    def read(self, raw):
        if raw.startswith(('.\\"', "'\\\"")):
            return
        raw = re.sub(r'\\".*', "", raw)
        if self.skipping:
            self.skipping = raw.strip() != ".\\}"
            return
        if raw.strip() == ".\\}":
            return
        request = re.match(r"[.']\s*(ie|if|el)\s+(.*)", raw)
        if request:
            self.conditional(request.group(1), request.group(2))
            return
        definition = re.match(r"[.']\s*ds\s+(\S+)\s*\"?(.*)", raw)
        if definition:
            self.strings[definition.group(1)] = definition.group(2)
            return
        raw = re.sub(r"\\\*(\[([^]]*)\]|\((..)|(.))", self.string, raw)
        if not raw.strip():
            self.add("paragraph (blank line)")
        elif raw[0] in ".'":
            name, _, rest = raw[1:].strip().partition(" ")
            self.macro(name, arguments(rest))
        elif self.section == "NAME" and " \\- " in raw:
            command, _, description = raw.partition(" \\- ")
            self.add("command", command)
            self.text(description, "R")
        elif self.next_line_font:
            self.text(raw, self.next_line_font)
            self.next_line_font = None
        else:
            self.inline_font = self.text(raw, self.inline_font)

    def string(self, use):
        name = use.group(2) or use.group(3) or use.group(4)
        if name not in self.strings:
            raise PageError(f"{self.path}:{self.line}: string {name} used before it is defined")
        return self.strings[name]

    def conditional(self, request, rest):
        """.ie, .if or .el with what follows it: a branch on one line, or a block up to .\\}."""
        if request == "el":
            taken = not self.last_condition
        else:
            condition = re.match(r"(!?)c\s*(\\\[[^]]*\]|\\\(..|\S)\s*", rest)
            if not condition:
                raise PageError(f"{self.path}:{self.line}: a condition other than on a glyph: {rest}")
            taken = not condition.group(1)
            rest = rest[condition.end():]
            if request == "ie":
                self.last_condition = taken
        block = rest.startswith("\\{")
        if block:
            rest = rest[2:].rstrip("\\").strip()
        if not taken:
            self.skipping = block
        elif rest:
            self.read(rest)

    def macro(self, name, args):
        if not name:
            return
        if name == "TH":
            self.add("title .TH", " ".join(args[:4]))
        elif name in ("SH", "SS"):
            heading = " ".join(args)
            if self.headings is not None:
                heading = self.headings.get(heading, heading + " (no known translation)")
            self.section = heading
            self.add("section ." + name, self.section)
        elif name in PARAGRAPHS:
            self.add(PARAGRAPHS[name])
            if name == "IP" and args:
                self.text(args[0], "R")
        elif name in FONTS:
            fonts = FONTS[name]
            if len(fonts) == 1:
                if not args:
                    self.next_line_font = fonts
                args = [" ".join(args)] if args else []
            for n, arg in enumerate(args):
                font = fonts[n % len(fonts)]
                if font == "B":
                    self.add("bold", arg)
                elif font == "I":
                    self.add("italic", arg)
                elif font == "p":
                    self.add("placeholder")
                else:
                    self.text(arg, "R")
        else:
            self.add("macro ." + name)

    def text(self, text, font):
        """Text in the given font, where \\f escapes may change it: bold and italic runs are names,
        roman runs are prose, read for quoted texts and numbers. Returns the font at its end."""
        runs = re.split(r"(\\f(?:\[[^]]*\]|\(..|.))", text)
        for n, run in enumerate(runs):
            if n % 2:
                code = run[2:].strip("[]").lstrip("(")
                font = {"B": "B", "I": "I", "R": "R", "P": "R", "": "R"}.get(code, code)
                continue
            if not run:
                continue
            if font == "B":
                self.add("bold", run)
            elif font == "I":
                self.add("italic", run)
            else:
                self.prose(run)
        return font

    def prose(self, text):
        while text:
            if self.quote:
                end = text.find("\\(rq")
                if end < 0:
                    self.quote = (self.quote[0], self.quote[1] + " " + text)
                    return
                self.add("quoted text", self.quote[1] + " " + text[:end], self.quote[0])
                self.quote, text = None, text[end + 4:]
            else:
                start = text.find("\\(lq")
                before = text if start < 0 else text[:start]
                plain = re.sub(r"\\(\(..|\[[^]]*\]|s[-+]?\d+|.)", " ", before)
                for number in re.findall(r"\d+", plain):
                    self.add("number", number)
                if start < 0:
                    return
                self.quote, text = (self.line, ""), text[start + 4:]


class PageError(Exception):
    pass


def show(page, n):
    """The page's n-th item, where it is, and what follows an item that names nothing."""
    line, section, what, text = page.items[n]
    shown = f"{page.path}:{line}" + (f" ({section})" if section else "") + f": {what}"
    if text:
        return shown + f" '{text}'"
    if n + 1 < len(page.items):
        _, _, what, text = page.items[n + 1]
        return shown + f", followed by {what}" + (f" '{text}'" if text else "")
    return shown


def main():
    try:
        english, translated = Page(sys.argv[1], None), Page(sys.argv[2], HEADINGS)
    except UnicodeDecodeError as error:
        print(f"a page is not UTF-8: {error}")
        return 1
    except PageError as error:
        print(error)
        return 1
    for n in range(max(len(english.items), len(translated.items))):
        ours = english.items[n][2:] if n < len(english.items) else None
        theirs = translated.items[n][2:] if n < len(translated.items) else None
        if ours == theirs:
            continue
        if theirs is None:
            print(f"{translated.path} ends, where the English page goes on with {show(english, n)}")
        elif ours is None:
            print(f"{english.path} ends, where the translation goes on with {show(translated, n)}")
        else:
            print(f"not in step: {show(translated, n)}\n"
                  f"  where the English page has {show(english, n)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
