#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds the project.
#   tools/setup.sh [--with-tests] [--with-bench] [--build-dir DIR] [--build-type TYPE] [-- extra cmake args]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
with_tests=0
with_bench=0
build_dir="$root/build/release"
build_type=Release
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --with-tests) with_tests=1 ;;
    --with-bench) with_bench=1 ;;
    --build-dir) build_dir=$2; shift ;;
    --build-type) build_type=$2; shift ;;
    --) shift; extra=("$@"); break ;;
    *) echo "setup.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

lists=("$root/tools/packages-build.txt")
[ "$with_tests" = 1 ] && lists+=("$root/tools/packages-test.txt")
[ "$with_bench" = 1 ] && lists+=("$root/tools/packages-bench.txt")
"$root/tools/install-packages.sh" "${lists[@]}"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
  -DBUILD_TESTING=$([ "$with_tests" = 1 ] && echo ON || echo OFF) "${extra[@]}" >/dev/null
cmake --build "$build_dir"
