#!/usr/bin/env bash
# Fails when a C++ file of the source tree is not laid out as its .clang-format says (the one at
# the top, or the nearer one of tests/ and fuzz/), and prints what clang-format would change.
#   format.sh SOURCE_DIR [CLANG_FORMAT]       CLANG_FORMAT defaults to clang-format-14
# Run `clang-format-14 -i FILE...` to lay a file out.
set -euo pipefail

root=$1
format=${2:-clang-format-14}
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "format.sh: no C++ files under $root" >&2; exit 1; }
"$format" --dry-run --Werror "${files[@]}"
echo "format.sh: ${#files[@]} files laid out as .clang-format says"
