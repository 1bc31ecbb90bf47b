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

# An expected text from tests/expected/texts.json (the file in $texts), by its keys in turn:
#   expected_text "command line" English usage
expected_text() {
  python3 -c 'import json, sys
text = json.load(open(sys.argv[1], encoding="utf-8"))
for key in sys.argv[2:]:
    text = text[key]
print(text)' "$texts" "$@"
}
