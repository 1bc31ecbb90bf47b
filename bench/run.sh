#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench) and prints its tables, medians of several runs:
# start-up to the first frame against a bare one-button window (offscreen, and on X11 when a
# display is there or Xvfb can be started), with the instructions executed up to that frame split
# by cause (callgrind, offscreen), each user action's cost from its input event to its next frame
# against a plain Qt window making the same change (callgrind and time, offscreen), the farthest-point reader against a plain from_chars reader on
# 10,000,000 generated points with its peak memory at three file sizes, and the other commands'
# arithmetic per call.
#   bench/run.sh [RUNS]     RUNS: runs per start-up median (default 10)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-10}
build="$root/build/bench"

"$root/tools/setup.sh" --preset bench # Release with the benchmarks, in build/bench
bin="$build/bin"

echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

python3 "$root/bench/startup.py" "$bin" "$runs" offscreen
if [ -n "${DISPLAY:-}" ]; then
  python3 "$root/bench/startup.py" "$bin" "$runs" xcb | tail -n 3
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" python3 "$root/bench/startup.py" "$bin" "$runs" xcb | tail -n 3
fi
echo
python3 "$root/bench/startup_profile.py" "$bin" offscreen
echo
python3 "$root/bench/actions.py" "$bin" offscreen 5
echo

# The points files are generated once into the build folder (about 125 MB for 10,000,000).
for count in 100000 1000000 10000000; do
  [ -s "$build/points-$count.txt" ] || "$bin/farthest" generate "$count" "$build/points-$count.txt"
done
python3 "$root/bench/tables.py" farthest "$bin" "$build" 7
echo

"$bin/measures" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$build/measures.json" --benchmark_out_format=json >/dev/null 2>&1
python3 "$root/bench/tables.py" measures "$build/measures.json"
echo
echo "Machine afterwards: load average $(cut -d' ' -f1-3 /proc/loadavg)"
