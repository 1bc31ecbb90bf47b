#!/usr/bin/env python3
"""Start-up benchmark: time from process start to the first painted frame of each program's
window, and its peak resident memory, each the median of several runs, next to a bare window
with one button started the same way. Run by bench/run.sh."""
import os
import statistics
import subprocess
import sys
import time

def measure(program, platform, runs, env):
    times, memories = [], []
    env = dict(env, QT_QPA_PLATFORM=platform, PLATFORM_FIRST_FRAME_PROBE="1")
    for i in range(runs + 1):
        start = time.monotonic_ns()
        process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        stderr = process.stderr.read().decode(errors="replace")
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        frames = [line for line in stderr.splitlines() if line.startswith("first-frame ")]
        if process.returncode != 0 or not frames:
            raise SystemExit(f"{program} on {platform}: no first frame (exit {process.returncode})\n{stderr}")
        if i == 0:
            continue  # warm-up: file caches, font cache
        times.append((int(frames[0].split()[1]) - start) / 1e6)
        memories.append(usage.ru_maxrss / 1024)
    return statistics.median(times), statistics.median(memories)

def main():
    bin_dir, runs = sys.argv[1], int(sys.argv[2])
    platforms = sys.argv[3:] or ["offscreen"]
    env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS="disabled:", XDG_RUNTIME_DIR=os.environ.get("XDG_RUNTIME_DIR", "/tmp/runtime-bench"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    print(f"Start-up to first frame, median of {runs} runs")
    print("| platform | program | first frame (ms) | ratio to bare | peak RSS (MiB) | ratio to bare |")
    print("|---|---|---:|---:|---:|---:|")
    for platform in platforms:
        base_time, base_memory = measure(os.path.join(bin_dir, "bare_window"), platform, runs, env)
        print(f"| {platform} | bare window | {base_time:.1f} | 1.00 | {base_memory:.1f} | 1.00 |")
        for name in ["test", "Geomka"]:
            t, m = measure(os.path.join(bin_dir, name), platform, runs, env)
            print(f"| {platform} | {name} | {t:.1f} | {t / base_time:.2f} | {m:.1f} | {m / base_memory:.2f} |")

if __name__ == "__main__":
    main()
