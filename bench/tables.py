#!/usr/bin/env python3
"""Prints bench/run.sh's tables for the farthest-point reader and the arithmetic benchmarks.
    tables.py farthest BIN_DIR DATA_DIR RUNS
    tables.py measures JSON_FILE"""
import json
import os
import subprocess
import sys


def farthest(bin_dir, data_dir, runs):
    program = os.path.join(bin_dir, "farthest")
    big = os.path.join(data_dir, "points-10000000.txt")
    out = subprocess.run([program, "speed", big, str(runs)], check=True, capture_output=True, text=True).stdout
    speed = dict(line.split() for line in out.splitlines())
    command, baseline = float(speed["command"]), float(speed["baseline"])
    size = os.path.getsize(big) / 1e6
    print(f"Farthest point in {size:.0f} MB of 10,000,000 points, median of {runs} runs")
    print()
    print("| reader | MB/s | time ratio to baseline |")
    print("|---|---:|---:|")
    print(f"| command (geometry::findFarthestPoint) | {command:.0f} | {baseline / command:.2f} |")
    print(f"| baseline (read + std::from_chars) | {baseline:.0f} | 1.00 |")
    print()
    print("| points | command's peak RSS (MiB) |")
    print("|---:|---:|")
    for count in (100000, 1000000, 10000000):
        path = os.path.join(data_dir, f"points-{count}.txt")
        out = subprocess.run([program, "memory", path], check=True, capture_output=True, text=True).stdout
        print(f"| {count:,} | {int(out.split()[1]) / 1024:.1f} |")


def measures(json_file):
    with open(json_file) as f:
        data = json.load(f)
    print("Arithmetic of the other commands per call (Google Benchmark, median of the repetitions)")
    print()
    print("| command's arithmetic | ns per call |")
    print("|---|---:|")
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            ns = b["real_time"] if b["time_unit"] == "ns" else b["real_time"] * {"us": 1e3, "ms": 1e6}[b["time_unit"]]
            print(f"| {b['run_name']} | {ns:,.0f} |")


if __name__ == "__main__":
    if sys.argv[1] == "farthest":
        farthest(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    else:
        measures(sys.argv[2])
