#!/usr/bin/env bash
# Runs the tests of real windows (CTest label "desktop": X11 with and without a window manager,
# and Weston) again and again, and prints how often each failed: the proof that they are steady.
# Sets up and builds the preset's tree first, as tools/test.sh does.
#   tools/soak.sh [--runs N] [--preset test|asan] [--load] [ctest arguments...]
# --runs N      how many times (default 50)
# --preset P    the build whose programs run: "test" (default) or "asan", the sanitizers' build
# --load        keeps every core busy meanwhile (one busy process per core), as a loaded machine is
# Further arguments go to ctest (-R wayland: only the Weston tests). The output of each failed
# run is kept in build/PRESET/soak/run-N.log.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=50 preset=test load=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --preset) preset=$2; shift 2 ;;
    --load) load=1; shift ;;
    *) break ;;
  esac
done

"$root/tools/setup.sh" --preset "$preset"
logs="$root/build/$preset/soak"
rm -rf "$logs"
mkdir -p "$logs"

busy=()
stop_load() {
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
}
trap stop_load EXIT
if [ "$load" = 1 ]; then
  for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    busy+=($!)
  done
fi

declare -A failed=()
tests=$(cd "$root" && ctest --preset "$preset" -L desktop -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$tests" ] || { echo "soak.sh: no desktop test matches" >&2; exit 2; }
start=$SECONDS
for run in $(seq "$runs"); do
  log="$logs/run-$run.log"
  if (cd "$root" && ctest --preset "$preset" -L desktop --output-on-failure "$@") >"$log" 2>&1; then
    rm "$log"
    echo "run $run of $runs: passed"
  else
    names=$(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*)$/\1/p' "$log" | tr '\n' ' ')
    for name in $names; do
      failed[$name]=$((${failed[$name]:-0} + 1))
    done
    echo "run $run of $runs: failed: ${names:-(see $log)}; kept in $log"
  fi
done

echo
echo "Preset $preset, $runs runs$([ "$load" = 1 ] && echo ", every core kept busy"), $((SECONDS - start)) s:"
total=0
for name in $tests; do
  printf '  %-32s %d of %d failed\n' "$name" "${failed[$name]:-0}" "$runs"
  total=$((total + ${failed[$name]:-0}))
done
[ "$total" -eq 0 ]
