#!/usr/bin/env bash
# Long random user runs of both programs (tests/monkey): a Release build in build/monkey, the
# programs' real windows and dialogs on the offscreen platform, random but reproducible events,
# every invariant checked after every event. Reports the events per second; stops at the first
# broken invariant with the seed and the last 50 events.
#   tools/monkey.sh [events] [seed]                  both programs (default 1000000 events, seed 1)
#   tools/monkey.sh --program quiz|geometry [events] [seed]
#   tools/monkey.sh --record FILE --program P [events] [seed]   also writes every event to FILE
#   tools/monkey.sh --replay FILE --program P       carries out the events written in FILE
# A failure replays exactly with the same seed and, as the event count, the number of the event
# it was found after.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
programs=(quiz geometry)
record=""
replay=""
positional=()
while [ $# -gt 0 ]; do
  case "$1" in
    --program) programs=("$2"); shift ;;
    --record) record=$(realpath -m "$2"); shift ;;
    --replay) replay=$(realpath "$2"); shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    -*) echo "monkey.sh: unknown option $1" >&2; exit 2 ;;
    *) positional+=("$1") ;;
  esac
  shift
done
events=${positional[0]:-1000000}
seed=${positional[1]:-1}
for program in "${programs[@]}"; do
  case "$program" in
    quiz|geometry) ;;
    *) echo "monkey.sh: the programs are quiz and geometry, not $program" >&2; exit 2 ;;
  esac
done
if [ -n "$replay$record" ] && [ ${#programs[@]} -ne 1 ]; then
  echo "monkey.sh: --record and --replay need --program" >&2
  exit 2
fi

build_dir="$root/build/monkey"
"$root/tools/setup.sh" --preset monkey

export QT_QPA_PLATFORM=offscreen
export LANG=ru_RU.UTF-8 LC_ALL= LC_NUMERIC=
export QTEST_FUNCTION_TIMEOUT=604800000 # a week: the run decides when it is stuck
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export MONKEY_SEED=$seed
if [ -n "$replay" ]; then
  export MONKEY_REPLAY=$replay
else
  export MONKEY_EVENTS=$events
  [ -n "$record" ] && export MONKEY_RECORD=$record
fi

status=0
for program in "${programs[@]}"; do
  echo "== $program: $([ -n "$replay" ] && echo "replay of $replay" || echo "$events events, seed $seed")"
  # The quiz on a desktop-sized screen, as in the test suite: on the offscreen platform's own,
  # 800 x 600, its window would scroll.
  screen=offscreen
  [ "$program" = quiz ] && screen="offscreen:configfile=$root/tests/screens/desktop.json"
  if ! QT_QPA_PLATFORM=$screen "$build_dir/tests/monkey/tst_${program}_monkey" longRun; then
    status=1
    break
  fi
done
exit $status
