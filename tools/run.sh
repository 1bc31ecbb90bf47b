#!/usr/bin/env bash
# Sets everything up, builds, and starts the programs: both, or the one named.
#   tools/run.sh            starts test and Geomka
#   tools/run.sh test       starts the quiz only
#   tools/run.sh Geomka     starts the geometry calculator only
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(test Geomka)
for program in "${programs[@]}"; do
  case "$program" in
    test|Geomka) ;;
    *) echo "run.sh: no program called '$program' (choose test or Geomka)" >&2; exit 2 ;;
  esac
done

"$root/tools/setup.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display to show the windows on; run it in a desktop session, or under a virtual one: xvfb-run -a tools/run.sh ${programs[*]}" >&2
  exit 1
fi

# points.txt is read from the current directory, so the programs start in the caller's.
pids=()
for program in "${programs[@]}"; do
  "$root/build/release/bin/$program" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=$?
done
exit "$status"
