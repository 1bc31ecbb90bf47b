#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors, and runs every test: once in a plain debug
# build, then again in a build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer,
# where any report fails the test.
#   tools/test.sh [--quick] [ctest arguments...]     --quick skips the sanitizer pass
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sanitizers=1
if [ "${1:-}" = "--quick" ]; then
  sanitizers=0
  shift
fi

run_suite() {
  local build_dir=$1
  shift
  "$root/tools/setup.sh" --with-tests --build-dir "$build_dir" --build-type Debug -- -DWARNINGS_AS_ERRORS=ON "$@"
  (cd "$build_dir" && ctest --output-on-failure --timeout 600 "${ctest_args[@]}")
}

ctest_args=("$@")
echo "== Tests"
run_suite "$root/build/test"
if [ "$sanitizers" = 1 ]; then
  echo "== Tests under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
  # intercept_strndup=0: libxkbcommon-x11 hands strndup a length past the end of its (terminated)
  # X reply, which the interceptor reports although nothing is read there.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:intercept_strndup=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
  run_suite "$root/build/asan" -DENABLE_SANITIZERS=ON
fi
