#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds the project with one of the
# presets of CMakePresets.json: release (the default, build/release), test, asan, memcheck,
# bench or fuzz. Each preset's own packages are installed with it.
#   tools/setup.sh [--preset NAME] [-- extra cmake arguments]
# The older form configures a folder directly, without a preset:
#   tools/setup.sh [--with-tests] [--with-bench] [--build-dir DIR] [--build-type TYPE] [-- extra cmake arguments]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=
with_tests=0
with_bench=0
build_dir=
build_type=Release
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset=$2; shift ;;
    --with-tests) with_tests=1 ;;
    --with-bench) with_bench=1 ;;
    --build-dir) build_dir=$2; shift ;;
    --build-type) build_type=$2; shift ;;
    --) shift; extra=("$@"); break ;;
    *) echo "setup.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$preset" ] && [ -z "$build_dir" ] && [ "$with_tests$with_bench" = 00 ]; then
  preset=release
fi

lists=("$root/tools/packages-build.txt")
case "$preset" in
  test|asan) with_tests=1 ;;
  memcheck) with_tests=1; lists+=("$root/tools/packages-valgrind.txt") ;;
  bench) with_bench=1 ;;
  fuzz) lists+=("$root/tools/packages-fuzz.txt") ;;
  release|'') ;;
  *) echo "setup.sh: no preset called '$preset' (see cmake --list-presets)" >&2; exit 2 ;;
esac
[ "$with_tests" = 1 ] && lists+=("$root/tools/packages-test.txt")
[ "$with_bench" = 1 ] && lists+=("$root/tools/packages-bench.txt")
"$root/tools/install-packages.sh" "${lists[@]}"

cd "$root"
if [ -n "$preset" ]; then
  cmake --preset "$preset" "${extra[@]}" >/dev/null
  cmake --build --preset "$preset"
else
  build_dir=${build_dir:-$root/build/release}
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DBUILD_TESTING=$([ "$with_tests" = 1 ] && echo ON || echo OFF) "${extra[@]}" >/dev/null
  cmake --build "$build_dir"
fi
