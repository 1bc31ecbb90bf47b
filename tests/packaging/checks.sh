# Sourced by the packaging checks: a count of failures that lets a check go on and report every
# fault it finds, a private work folder removed when the check ends, and the check's verdict.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ends the check: "PASS: <what was checked>" when nothing failed; exit status 1 when anything did.
finish() {
  [ "$failures" = 0 ] && echo "PASS: $1"
  exit $((failures > 0))
}
