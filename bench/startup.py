#!/usr/bin/env python3
"""Start-up benchmark: time from process start to the first painted frame of each program's
window, and its peak resident memory, each the median of several runs, next to a bare window
with one button started the same way. The programs take turns run by run, so a busy moment on
the machine falls on all of them alike. Each program runs with the probe libfirst_frame_probe.so
(FirstFrameProbe.cpp) preloaded, which prints the time of the first frame and ends it. Run by
bench/run.sh:
    startup.py BIN_DIR RUNS PLATFORM...   (PLATFORM: offscreen, xcb)"""
import os
import statistics
import subprocess
import sys
import time

PROGRAMS = [("bare window", "bare_window"), ("quiz (test)", "test"), ("Geomka", "Geomka")]


# The offscreen platform's own screen, 800 x 600, is smaller than the quiz's window, which would
# scroll there; the benchmarks give it a desktop's screen, where both windows fit.
DESKTOP_SCREEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "screens", "desktop.json")


def probe_env(bin_dir, platform):
    """The environment every start runs in: the platform (offscreen on a desktop-sized screen), the
    first-frame probe preloaded, and no accessibility bridge or session bus (none of the three would
    use them here)."""
    probe = os.path.join(bin_dir, "libfirst_frame_probe.so")
    preload = " ".join(filter(None, [probe, os.environ.get("LD_PRELOAD")]))
    if platform == "offscreen":
        platform = f"offscreen:configfile={os.path.normpath(DESKTOP_SCREEN)}"
    env = dict(os.environ, QT_QPA_PLATFORM=platform, LD_PRELOAD=preload, DBUS_SESSION_BUS_ADDRESS="disabled:",
               XDG_RUNTIME_DIR=os.environ.get("XDG_RUNTIME_DIR", "/tmp/runtime-bench"))
    env.pop("QT_ACCESSIBILITY", None)
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    return env


def start_once(path, env):
    start = time.monotonic_ns()
    process = subprocess.Popen([path], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    stderr = process.stderr.read().decode(errors="replace")
    _, status, usage = os.wait4(process.pid, 0)
    code = os.waitstatus_to_exitcode(status)
    frames = [line for line in stderr.splitlines() if line.startswith("first-frame ")]
    if code != 0 or not frames:
        raise SystemExit(f"{path}: no first frame (exit {code})\n{stderr}")
    # ru_maxrss also counts this launcher, whose memory the kernel carries over at exec; it stays
    # well below every window program here, so the figure is the program's own peak.
    return (int(frames[0].split()[1]) - start) / 1e6, usage.ru_maxrss / 1024


def measure(bin_dir, platform, runs):
    env = probe_env(bin_dir, platform)
    times = {name: [] for _, name in PROGRAMS}
    memories = {name: [] for _, name in PROGRAMS}
    for run in range(runs + 1):
        for _, name in PROGRAMS:
            t, m = start_once(os.path.join(bin_dir, name), env)
            if run > 0:  # the first round only warms the file and font caches
                times[name].append(t)
                memories[name].append(m)
    return ({name: statistics.median(v) for name, v in times.items()},
            {name: statistics.median(v) for name, v in memories.items()})


def main():
    bin_dir, runs = sys.argv[1], int(sys.argv[2])
    platforms = sys.argv[3:] or ["offscreen"]
    print(f"Start-up to the first painted frame, median of {runs} runs")
    print()
    print("| platform | program | first frame (ms) | ratio to bare | peak RSS (MiB) | ratio to bare |")
    print("|---|---|---:|---:|---:|---:|")
    for platform in platforms:
        times, memories = measure(bin_dir, platform, runs)
        base_time, base_memory = times["bare_window"], memories["bare_window"]
        for label, name in PROGRAMS:
            t, m = times[name], memories[name]
            print(f"| {platform} | {label} | {t:.1f} | {t / base_time:.2f} | {m:.1f} | {m / base_memory:.2f} |",
                  flush=True)


if __name__ == "__main__":
    main()
