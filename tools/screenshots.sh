#!/usr/bin/env bash
# Takes the README's pictures of the quiz: question 11 (docs/quiz-question.png) and the result
# after every answer right (docs/quiz-result.png). Builds the program, starts it on a virtual X
# display and answers with the mouse and the keyboard through xdotool.
#   tools/screenshots.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ "${1:-}" != --on-display ]; then
  "$root/tools/setup.sh"
  "$root/tools/install-packages.sh" "$root/tools/packages-screenshots.txt"
  cmake -S "$root/tools/grab-window" -B "$root/build/grab-window" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/grab-window" -j2
  exec "$root/tests/desktop/session.sh" "$0" --on-display
fi

mkdir -p "$root/docs"
"$root/build/release/bin/test" &
quiz=$!
trap 'kill "$quiz" 2>/dev/null || true' EXIT

window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$quiz" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshots.sh: the quiz window did not appear" >&2; exit 1; }
sleep 0.5

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.1; }
type_text() { xdotool type --delay 50 "$1"; sleep 0.1; }
next() { click 60 476; }              # "далее", before and after it moves 8 pixels left
option() { click 18 $((248 + $1)); }  # the circle of an option, by its middle's height
answer_choice() {
  case "$1" in 1) option 52 ;; 2) option 84 ;; 3) option 120 ;; 4) option 152 ;; esac
}
answer_text() { click 200 293; type_text "$1"; }
answer_lists() { click 40 317; type_text "$1"; click 200 317; type_text "$2"; }
grab() { sleep 0.3; "$root/build/grab-window/grab-window" "$window" "$root/docs/$1"; }

answer_text Macsyma; next
for right in 2 1 1 2 2 3 3 3; do answer_choice "$right"; next; done
answer_text diff; next
grab quiz-question.png
answer_choice 4; next
answer_choice 4; next
next
answer_lists б а; next
answer_lists б а; next
click 160 476                          # "итог"
grab quiz-result.png
echo "Wrote docs/quiz-question.png and docs/quiz-result.png"
