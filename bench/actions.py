#!/usr/bin/env python3
"""Action costs: the instructions (callgrind) and the time each user action takes from its input
event to the next frame painted and flushed, in the two programs and in a plain Qt window making
the same visible change (bare_quiz, bare_dialogs). The action probe (libaction_probe.so,
ActionProbe.cpp), preloaded, plays the script of actions and measures each. Run by bench/run.sh:
    actions.py BIN_DIR [PLATFORM [RUNS]]     (PLATFORM: offscreen, the default, or xcb; RUNS: runs
                                              per time median, default 5)

The instructions come from one run under callgrind with the instrumentation off until each action
starts (the same on every run, however busy the machine); the times are medians of RUNS runs
without valgrind. Targets: each action at most 2 times its plain counterpart's instructions, and
"далее" done well within the 33 ms of a key's auto-repeat on an idle machine."""
import collections
import glob
import os
import re
import statistics
import subprocess
import sys
import tempfile

from startup import probe_env

QUIZ_SCRIPT = ";".join([f"next-{n} click Button1 same" for n in range(1, 16)] + ["result click Button2 same"])
# Each kind of Geomka dialog: the first input dialog of a command, the next one after an entry,
# the error box after Cancel (the entry is no integer), the message box; then the same opened again.
DIALOG_SCRIPT = ";".join([
    "input click Button1 new", "error key Escape new", "- key Escape -",
    "message click Button2 new", "- key Escape -",
    "input-again click Button3 new", "- type 12 -", "input-next key Return new", "- key Escape -", "- key Escape -",
    "message-again click Button2 new", "- key Escape -",
])
PAIRS = [("quiz", "test", "bare_quiz", QUIZ_SCRIPT), ("Geomka", "Geomka", "bare_dialogs", DIALOG_SCRIPT)]
LABELS = dict([(f"next-{n}", f"«далее» on question {n}") for n in range(1, 16)] + [
    ("result", "«итог»"), ("input", "input dialog, first"), ("error", "error box (Cancel in the input dialog)"),
    ("message", "message box, first"), ("input-again", "input dialog, again"),
    ("input-next", "next input dialog (Enter on an entry)"), ("message-again", "message box, again")])
AUTO_REPEAT_MS = 33


def environment(bin_dir, platform, script):
    env = probe_env(bin_dir, platform)
    env["LD_PRELOAD"] = env["LD_PRELOAD"].replace("libfirst_frame_probe.so", "libaction_probe.so")
    env["BENCH_ACTIONS"] = script
    return env


def instructions(program, env, work_dir):
    """Instructions per action: one callgrind dump per measured step."""
    out = os.path.join(work_dir, "callgrind.out." + os.path.basename(program))
    # Valgrind runs the program many times slower even with its instrumentation off: the window's
    # own preparation after its first frame, and the work each action queues for later, get the
    # time they take there before the next action is counted.
    env = dict(env, BENCH_START_MS="8000", BENCH_SETTLE_MS="1500")
    subprocess.run(["valgrind", "--tool=callgrind", "--instr-atstart=no", f"--callgrind-out-file={out}", program],
                   env=env, cwd=work_dir, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    counts = {}
    for path in glob.glob(out + ".*"):
        with open(path, errors="replace") as f:
            text = f.read()
        label = re.search(r"^desc: Trigger: Client Request: (.*)$", text, re.M)
        # The totals line: the sum over the dump's functions (callgrind's summary line can be off
        # when another thread ran since the count was zeroed).
        total = re.search(r"^totals: (\d+)", text, re.M)
        if label and total:
            counts[label.group(1)] = (int(total.group(1)), path)
    return counts


def times(program, env, work_dir, runs):
    """Median wall time per action, in milliseconds, over several runs without valgrind."""
    samples = collections.defaultdict(list)
    for _ in range(runs):
        result = subprocess.run([program], env=env, cwd=work_dir, capture_output=True, text=True)
        if result.returncode != 0:
            raise SystemExit(f"{program}: the actions did not run through (exit {result.returncode})\n{result.stderr}")
        for line in result.stderr.splitlines():
            if line.startswith("action "):
                _, label, ns = line.split()
                samples[label].append(int(ns) / 1e6)
    return {label: statistics.median(v) for label, v in samples.items()}


def main():
    bin_dir = os.path.abspath(sys.argv[1])
    platform = sys.argv[2] if len(sys.argv) > 2 else "offscreen"
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    keep = os.environ.get("BENCH_KEEP_PROFILES")  # a folder to keep the callgrind dumps in
    print(f"Actions from the input event to the next frame ({platform}): millions of instructions "
          f"(callgrind) and milliseconds (median of {runs} runs)")
    print()
    print("| action | program (M) | plain Qt (M) | ratio | program (ms) | plain Qt (ms) |")
    print("|---|---:|---:|---:|---:|---:|")
    with tempfile.TemporaryDirectory() as work_dir:
        work_dir = keep or work_dir
        os.makedirs(work_dir, exist_ok=True)
        # Geomka's farthest-point command reads points.txt from the current folder.
        with open(os.path.join(work_dir, "points.txt"), "w") as f:
            f.write("1 2\n-3 4\n5 -6\n")
        for _, program, bare, script in PAIRS:
            counts, spans = {}, {}
            for name in (program, bare):
                env = environment(bin_dir, platform, script)
                counts[name] = instructions(os.path.join(bin_dir, name), env, work_dir)
                spans[name] = times(os.path.join(bin_dir, name), env, work_dir, runs)
            for label in [s.split()[0] for s in script.split(";") if not s.startswith("-")]:
                ours, plain = counts[program].get(label), counts[bare].get(label)
                if not ours or not plain:
                    print(f"| {LABELS[label]} | (no count) | | | | |")
                    continue
                print(f"| {LABELS[label]} | {ours[0] / 1e6:.2f} | {plain[0] / 1e6:.2f} | {ours[0] / plain[0]:.2f} "
                      f"| {spans[program].get(label, 0):.1f} | {spans[bare].get(label, 0):.1f} |", flush=True)
    print()
    print(f"Targets: each ratio at most 2.00; «далее» under the {AUTO_REPEAT_MS} ms of a key's auto-repeat.")


if __name__ == "__main__":
    main()
