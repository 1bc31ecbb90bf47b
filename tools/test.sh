#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors, and runs every test.
#   tools/test.sh [ctest arguments...]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build/test"
"$root/tools/setup.sh" --with-tests --build-dir "$build_dir" --build-type Debug -- -DWARNINGS_AS_ERRORS=ON

cd "$build_dir"
ctest --output-on-failure --timeout 600 "$@"
