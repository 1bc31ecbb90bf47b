#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors, and runs every test: once in a plain debug
# build (preset "test", build/test), then again in a build with AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer (preset "asan", build/asan), where any report fails the test.
#   tools/test.sh [--quick] [ctest arguments...]     --quick skips the sanitizer pass
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sanitizers=1
if [ "${1:-}" = "--quick" ]; then
  sanitizers=0
  shift
fi

# The test presets hold the rest: output on failure, a default time limit, and for "asan" the
# sanitizers' options (intercept_strndup=0: libxkbcommon-x11 hands strndup a length past the end
# of its terminated X reply, which the interceptor reports although nothing is read there).
run_suite() {
  "$root/tools/setup.sh" --preset "$1"
  (cd "$root" && ctest --preset "$1" "${ctest_args[@]}")
}

ctest_args=("$@")
echo "== Tests"
run_suite test
if [ "$sanitizers" = 1 ]; then
  echo "== Tests under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
  run_suite asan
fi
