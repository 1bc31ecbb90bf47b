#!/usr/bin/env bash
# Draws the quiz's result picture and window icon again, into quiz/picture.jpg and quiz/icon.png.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build/quiz-art"
cmake -S "$root/tools/quiz-art" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j2
QT_QPA_PLATFORM=offscreen "$build_dir/quiz-art" "$root/quiz"
