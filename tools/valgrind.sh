#!/usr/bin/env bash
# Runs the offscreen Qt Test programs (CTest label "offscreen") under Valgrind's memcheck through
# CTest (ctest -T memcheck): whole quizzes in the real window, every geometry command through
# scripted dialogs, through the real modal dialogs and the window, closed at every step, the
# points file with all its errors and files of 20 MB, and the platform pieces they stand on. An
# invalid read or write, a jump on an uninitialised value or a definitely lost block fails the
# test; the options and the suppressions (tools/valgrind.supp, system libraries only) are set in
# CMakeLists.txt. Valgrind computes long double arithmetic at double precision, so the tests of
# 80-bit results (label "extended") are left out. It uses the test build (build/test) as it is; the
# test preset "memcheck" gives the tests, as they run, the time Valgrind needs. It takes several
# minutes, so tools/test.sh leaves it out.
#   tools/valgrind.sh [test name...]      (default: every offscreen test)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/tools/install-packages.sh" "$root/tools/packages-valgrind.txt"
"$root/tools/setup.sh" --preset test

selected=()
if [ $# -gt 0 ]; then
  selected=(-R "^($(IFS='|'; echo "$*"))\$")
fi
logs="$root/build/test/Testing/Temporary"
rm -f "$logs"/MemoryChecker.*.log
status=0
# A dashboard run (-T) reads the build folder's DartConfiguration.tcl: --test-dir names it.
(cd "$root" && ctest --preset memcheck -T memcheck --test-dir build/test "${selected[@]}") || status=$?

# What Valgrind said of each program: its errors and the bytes definitely lost.
for log in "$logs"/MemoryChecker.*.log; do
  [ -s "$log" ] || continue
  awk '/== Command:/ {n = split($3, path, "/"); program = path[n]}
       /definitely lost:/ {lost = $4 " bytes definitely lost"}
       /ERROR SUMMARY:/ {errors = $4 " errors"}
       END {printf "   %s: %s, %s\n", program, errors, lost ? lost : "nothing definitely lost"}' "$log"
done
if [ "$status" -ne 0 ]; then
  echo "valgrind.sh: failed (the logs are $logs/MemoryChecker.*.log)" >&2
  exit 1
fi
echo "valgrind.sh: every run clean"
