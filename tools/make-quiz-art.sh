#!/usr/bin/env bash
# Draws the quiz's result picture and window icon again, into quiz/picture.jpg and quiz/icon.png,
# and the picture for screens at scale 1.5 and 2 into quiz/picture@1.5x.png and quiz/picture@2x.png.
# Drawn here by Qt 6.4 and its libjpeg, the JPEG comes out the same, byte for byte, as the one
# committed; tests/quiz checks that the larger pictures, sampled down, still match it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build/quiz-art"
cmake -S "$root/tools/quiz-art" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j2
QT_QPA_PLATFORM=offscreen "$build_dir/quiz-art" "$root/quiz"
