#!/usr/bin/env bash
# Runs the offscreen Qt Test programs under Valgrind's memcheck: whole quizzes in the real window
# (tst_quizwindow), every geometry command through scripted dialogs (tst_geometry_commands), through
# the real modal dialogs and the window, closed at every step (tst_geometry_modal), the points
# file with all its errors and files of 20 MB (tst_geometry_farthest), and the platform pieces
# they stand on. Each test runs with the environment CTest gives it. An invalid read or write, a
# jump on an uninitialised value or a definitely lost block fails the run; the suppressions in
# tools/valgrind.supp cover system libraries only. It takes several minutes, so tools/test.sh
# leaves it out.
#   tools/valgrind.sh [test name...]      (default: every test listed below)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/test"
logs="$build/valgrind"

"$root/tools/setup.sh" --with-tests --build-dir "$build" --build-type Debug -- -DWARNINGS_AS_ERRORS=ON
"$root/tools/install-packages.sh" "$root/tools/packages-valgrind.txt"

tests=(tst_conversion tst_textfilereader tst_dialogs tst_windowpieces tst_questionbank tst_quizwindow tst_quizcolours
       tst_geometry_records tst_geometry_commands tst_geometry_farthest tst_geometry_modal tst_geometry_window)
[ $# -gt 0 ] && tests=("$@")
# Valgrind computes long double arithmetic at double precision, so the tests of 80-bit results
# and faults cannot pass under it; the geometry commands still run their arithmetic here.
declare -A functions=(
  [tst_conversion]="integerConversion integerConversionErrorQuotesTextUnchanged applicationTitle errorDisplayText roundHalfEven"
)

# The command and environment CTest has for a test: "VAR=value" words, "--", the command words.
ctest_command() {
  (cd "$build" && ctest --show-only=json-v1) | python3 -c '
import json, sys
name = sys.argv[1]
for test in json.load(sys.stdin)["tests"]:
    if test["name"] == name:
        environment = [v for p in test.get("properties", []) if p["name"] == "ENVIRONMENT" for v in p["value"]]
        print("\0".join(environment + ["--"] + test["command"]), end="\0")
        sys.exit(0)
sys.exit("no test named " + name)' "$1"
}

rm -rf "$logs"
mkdir -p "$logs"
failed=()
for name in "${tests[@]}"; do
  mapfile -d '' words < <(ctest_command "$name")
  environment=()
  while [ "${words[0]}" != -- ]; do
    environment+=("${words[0]}")
    words=("${words[@]:1}")
  done
  command=("${words[@]:1}")
  read -r -a selected <<<"${functions[$name]:-}"
  # Everything runs some 20 to 50 times slower: no function may be cut off by the time limit.
  # Valgrind cannot follow code that PCRE2 compiles at run time for Qt's regular expressions.
  environment+=(QTEST_FUNCTION_TIMEOUT=3600000 QT_ENABLE_REGEXP_JIT=0)
  echo "== $name ${selected[*]:-}"
  status=0
  env "${environment[@]}" valgrind --tool=memcheck --error-exitcode=86 \
    --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --num-callers=40 --gen-suppressions=all --child-silent-after-fork=yes \
    --suppressions="$root/tools/valgrind.supp" --log-file="$logs/$name.log" \
    "${command[@]}" "${selected[@]}" >"$logs/$name.out" 2>&1 || status=$?
  grep -h '^Totals:' "$logs/$name.out" || true
  grep -h -E 'ERROR SUMMARY|definitely lost:' "$logs/$name.log" | sed 's/^==[0-9]*== */   /'
  if [ "$status" -ne 0 ]; then
    [ "$status" -eq 86 ] && echo "   memcheck errors: see $logs/$name.log" || echo "   test failed ($status): see $logs/$name.out"
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "valgrind.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "valgrind.sh: every run clean"
