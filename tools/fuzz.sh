#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang 14 (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs them one after another, each on a fresh copy of its seed
# corpus. Not part of the test suite.
#   tools/fuzz.sh [seconds-per-target] [target...]     default: 300 s each, every target
# Set FUZZ_RUNS to stop a target after that many executions instead (the time still caps it).
# New corpus entries go to build/fuzz/corpus-work/<target>, anything found to build/fuzz/findings/.
# Exits non-zero when a target finds anything.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-300}
[ $# -gt 0 ] && shift
case "$seconds" in
  ''|*[!0-9]*) echo "fuzz.sh: seconds-per-target must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac
all_targets=(fuzz_integer_conversion fuzz_number_format fuzz_points_reader fuzz_convexity)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

# The longest input worth trying per target: integer texts up to an input line's 255 characters,
# one 80-bit value, a points file of a few dozen lines, a polygon of 15 vertices.
max_len() {
  case "$1" in
    fuzz_integer_conversion) echo 256 ;;
    fuzz_number_format) echo 16 ;;
    fuzz_points_reader) echo 1024 ;;
    fuzz_convexity) echo 128 ;;
    *) echo "fuzz.sh: no target called '$1' (choose from ${all_targets[*]})" >&2; exit 2 ;;
  esac
}
for target in "${targets[@]}"; do max_len "$target" >/dev/null; done

# The build's own packages and the fuzzing compiler (installed only here, when fuzzing is asked
# for), then the preset "fuzz": clang 14, in build/fuzz, building the fuzz targets alone.
"$root/tools/setup.sh" --preset fuzz
build="$root/build/fuzz"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export PATH="/usr/lib/llvm-14/bin:$PATH" # llvm-symbolizer for readable stacks

findings="$build/findings"
mkdir -p "$findings"
summary=()
status=0
for target in "${targets[@]}"; do
  work="$build/corpus-work/$target"
  rm -rf "$work"
  mkdir -p "$work"
  cp "$root/fuzz/corpus/$target/"* "$work/"
  options=(-max_len="$(max_len "$target")" -max_total_time="$seconds" -print_final_stats=1
           -artifact_prefix="$findings/$target-")
  [ -f "$root/fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
  [ -n "${FUZZ_RUNS:-}" ] && options+=(-runs="$FUZZ_RUNS")
  log="$build/$target.log"
  before=$(find "$findings" -name "$target-*" | wc -l)
  echo "== $target: up to $seconds s${FUZZ_RUNS:+ or $FUZZ_RUNS runs} (log in $log)"
  rc=0
  "$build/fuzz/$target" "${options[@]}" "$work" >"$log" 2>&1 || rc=$?
  after=$(find "$findings" -name "$target-*" | wc -l)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  [ -n "$runs" ] || runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)
  if [ "$rc" -ne 0 ] || [ "$after" -gt "$before" ]; then
    status=1
    summary+=("$target: ${runs:-?} executions, FOUND SOMETHING (exit $rc; see $log and $findings)")
    grep -E -m 5 'MISMATCH|ERROR:|runtime error|SUMMARY' "$log" || true
  else
    summary+=("$target: ${runs:-?} executions, nothing found")
  fi
done

echo "== Summary"
printf '%s\n' "${summary[@]}"
exit "$status"
