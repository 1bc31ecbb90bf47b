#!/usr/bin/env python3
"""Start-up profile: the instructions each program executes up to its first painted frame, counted
by Valgrind's callgrind (the same on every run to within 0.1 M, however busy the machine), split by
what they are spent on, next to the bare window with one button. Run by bench/run.sh:
    startup_profile.py BIN_DIR [PLATFORM]           (PLATFORM: offscreen, the default, or xcb)
    startup_profile.py --check-rows BIN_DIR [PLATFORM]

The count stops where the first-frame probe (libfirst_frame_probe.so, preloaded) ends the program
(QCoreApplication::exit). Each row is the inclusive cost of the functions named in CAUSES; none of
them runs inside another, so the rows add up, and the last row is everything else. --check-rows
shows that they do not: it counts each program once more per row, collecting only inside that
row's functions, and fails if any other row's function ran there. (Callgrind then also charges the
collected cost to every function the collected one was called inside, so a row inside another
shows as the two rows overlapping, whichever holds the other.)"""
import collections
import os
import re
import subprocess
import sys
import tempfile

from startup import PROGRAMS, probe_env


# (row, the functions whose calls make it up, the function whose calls are counted, if any)
CAUSES = [
    ("loading and linking the libraries, before main", ["_dl_start"], None),
    ("Qt's application object and platform plug-in", ["QApplication::QApplication(int&, char**, int)"], None),
    ("fontconfig's configuration and Qt's font database", ["QFontDatabasePrivate::ensureFontDatabase()"], None),
    ("font engines loaded (one per font file and size)", ["QFontconfigDatabase::fontEngine(QFontDef const&, void*)"],
     "QFontconfigDatabase::setupFontEngine(QFontEngineFT*, QFontDef const&) const"),
    ("fontconfig fallback-font lists",
     ["QFontconfigDatabase::fallbacksForFamily(QString const&, QFont::Style, QFont::StyleHint, QChar::Script) const"],
     "QFontconfigDatabase::fallbacksForFamily(QString const&, QFont::Style, QFont::StyleHint, QChar::Script) const"),
    ("images read (window icon, style pictures)", ["QImageReader::read(QImage*)"], "QImageReader::read(QImage*)"),
    ("question texts put into the 15 text boxes", ["platform::Memo::setLines(QList<QString> const&)"],
     "platform::Memo::setLines(QList<QString> const&)"),
    ("text boxes built (document, layout, scroll bars), shown or not", ["platform::Memo::Memo(QWidget*)"],
     "platform::Memo::Memo(QWidget*)"),
    ("glyphs loaded from the font files, to measure and to draw (one per glyph, size and use)",
     ["QFontEngineFT::loadGlyph(QFontEngineFT::QGlyphSet*, unsigned int, QFixedPoint const&, "
      "QFontEngine::GlyphFormat, bool, bool) const"],
     "QFontEngineFT::loadGlyph(QFontEngineFT::QGlyphSet*, unsigned int, QFixedPoint const&, "
     "QFontEngine::GlyphFormat, bool, bool) const"),
    ("other threads (Fusion's scaled group-box frames, the X event reader)", ["start_thread"], None),
]
REST = "everything else: building the other controls, laying out and shaping text, painting"


def run_callgrind(program, platform, out_dir, collect_inside=None):
    """Counts the program up to its first frame; with collect_inside, only what runs inside that
    function."""
    env = probe_env(os.path.dirname(program), platform)
    out = os.path.join(out_dir, os.path.basename(program))
    options = [f"--toggle-collect={collect_inside}", "--collect-atstart=no"] if collect_inside else []
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", *options,
                    "--dump-before=QCoreApplication::exit(int)", program],
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return out + ".1"  # the part before the first dump: up to the first frame


def parse(path):
    """Total instructions, and for each function the calls into it and their inclusive cost
    (calls from a function of the same name left out, so recursion is not counted twice)."""
    names = {}
    calls = collections.defaultdict(lambda: [0, 0])
    total, fn, cfn, pending = 0, None, None, None

    def name(rest):
        m = re.match(r"\((\d+)\)(?: (.*))?", rest)
        if not m:
            return rest
        if m.group(2) is not None:
            names[m.group(1)] = m.group(2)
        return names.get(m.group(1), rest)

    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("fn="):
                fn = name(line[3:])
            elif line.startswith("cfn="):
                cfn = name(line[4:])
            elif line.startswith("calls="):
                pending = int(line[6:].split()[0])
            elif line.startswith("summary:"):
                total = int(line.split()[1])
            elif pending is not None and line and (line[0].isdigit() or line[0] in "+-*"):
                parts = line.split()
                if fn != cfn:
                    entry = calls[cfn]
                    entry[0] += pending
                    entry[1] += int(parts[1]) if len(parts) > 1 else 0
                pending = None
    return total, calls


def check_rows(bin_dir, platform):
    """Fails if a row's function runs inside another row's, which would count it twice."""
    nested = []
    with tempfile.TemporaryDirectory() as out_dir:
        for _, name in PROGRAMS:
            for row, functions, _ in CAUSES:
                for function in functions:
                    calls = parse(run_callgrind(os.path.join(bin_dir, name), platform, out_dir, function))[1]
                    nested += [f"{name}: {function!r} and {other!r} overlap"
                               for other_row, others, _ in CAUSES if other_row != row
                               for other in others if calls.get(other, (0, 0))[1] > 0]
    print("\n".join(nested) or f"No row runs inside another ({platform}).")
    return 1 if nested else 0


def main():
    if sys.argv[1] == "--check-rows":
        sys.exit(check_rows(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else "offscreen"))
    bin_dir = sys.argv[1]
    platform = sys.argv[2] if len(sys.argv) > 2 else "offscreen"
    results = {}
    with tempfile.TemporaryDirectory() as out_dir:
        for _, name in PROGRAMS:
            results[name] = parse(run_callgrind(os.path.join(bin_dir, name), platform, out_dir))

    print(f"Instructions to the first frame ({platform}, callgrind), millions; calls in brackets")
    print()
    print("| spent on | " + " | ".join(label for label, _ in PROGRAMS) + " |")
    print("|---|" + "---:|" * len(PROGRAMS))
    for row, functions, counted in CAUSES:
        cells = []
        for _, name in PROGRAMS:
            calls = results[name][1]
            cost = sum(calls[f][1] for f in functions if f in calls)
            n = calls[counted][0] if counted in calls else 0
            cells.append("" if cost == 0 else f"{cost / 1e6:.1f}" + (f" ({n})" if counted else ""))
        print(f"| {row} | " + " | ".join(cells) + " |")
    rest = []
    for _, name in PROGRAMS:
        total, calls = results[name]
        listed = sum(calls[f][1] for _, functions, _ in CAUSES for f in functions if f in calls)
        rest.append(f"{(total - listed) / 1e6:.1f}")
    print(f"| {REST} | " + " | ".join(rest) + " |")
    base = results["bare_window"][0]
    print("| **total** | " + " | ".join(f"**{results[name][0] / 1e6:.1f}**" for _, name in PROGRAMS) + " |")
    print("| ratio to the bare window | " + " | ".join(f"{results[name][0] / base:.2f}" for _, name in PROGRAMS)
          + " |")


if __name__ == "__main__":
    main()
