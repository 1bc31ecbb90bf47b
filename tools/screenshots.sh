#!/usr/bin/env bash
# Takes the README's pictures: docs/quiz-question.png and docs/quiz-result.png of the quiz,
# docs/geometry-window.png and docs/geometry-result.png of Geomka (under Russian regional
# settings). Builds the programs, then tools/screenshots.py starts each on a private X server
# (tests/desktop/session.sh), drives it with the keyboard and saves the pictures.
#   tools/screenshots.sh [quiz|geometry]...      (default: both)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
which=("$@")
[ ${#which[@]} -gt 0 ] || which=(quiz geometry)
for program in "${which[@]}"; do
  case "$program" in
    quiz|geometry) ;;
    *) echo "screenshots.sh: no pictures of '$program' (choose quiz or geometry)" >&2; exit 2 ;;
  esac
done

"$root/tools/setup.sh"
"$root/tools/install-packages.sh" "$root/tools/packages-screenshots.txt"
mkdir -p "$root/docs"
# Debian's own Python, which python3-pyatspi installs into; the programs read through the bus.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
shoot=(/usr/bin/python3 "$root/tools/screenshots.py")
for program in "${which[@]}"; do
  case "$program" in
    # The quiz alone on the screen, without a window manager: the window's own area is taken.
    quiz) LANG=C.UTF-8 LC_ALL= "$root/tests/desktop/session.sh" \
            "${shoot[@]}" quiz "$root/build/release/bin" "$root/docs" ;;
    # Geomka with its frame; the screen is small enough for the centred message box to stand
    # over the window.
    geometry) LANG=ru_RU.UTF-8 LC_ALL= DESKTOP_SCREEN=1000x500x24 "$root/tests/desktop/session.sh" \
                --window-manager "${shoot[@]}" geometry "$root/build/release/bin" "$root/docs" ;;
  esac
done
