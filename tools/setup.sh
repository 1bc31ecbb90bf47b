#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds the project with one of the
# presets of CMakePresets.json: release (the default, build/release), test, asan, monkey, package,
# bench or fuzz. Each preset's own packages are installed with it.
#   tools/setup.sh [--preset NAME] [-- extra cmake arguments]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=release
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset=$2; shift ;;
    --) shift; extra=("$@"); break ;;
    *) echo "setup.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

lists=("$root/tools/packages-build.txt")
case "$preset" in
  test|asan|monkey) lists+=("$root/tools/packages-test.txt") ;;
  package) lists+=("$root/tools/packages-package.txt") ;;
  bench) lists+=("$root/tools/packages-bench.txt") ;;
  fuzz) lists+=("$root/tools/packages-fuzz.txt") ;;
  release) ;;
  *) echo "setup.sh: no preset called '$preset' (see cmake --list-presets)" >&2; exit 2 ;;
esac
"$root/tools/install-packages.sh" "${lists[@]}"

cd "$root"
cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build --preset "$preset"
