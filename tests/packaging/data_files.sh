#!/usr/bin/env bash
# Validates the files in data/ with the tools the desktop uses to read them; any error or warning
# fails (pedantic AppStream notes are allowed).
#   data_files.sh desktop-entries|metainfo|man-pages DATA_DIR
set -uo pipefail

check=$1 data=$2
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
for_each() { # pattern, command... ; the command's output must be empty and its status 0
  local pattern=$1 file output status
  shift
  local found=0
  for file in $pattern; do
    [ -e "$file" ] || continue
    found=$((found + 1))
    status=0
    output=$("$@" "$file" 2>&1) || status=$?
    if [ "$status" != 0 ] || [ -n "$output" ]; then
      fail "$(basename "$file") (status $status):"
      echo "$output"
    else
      echo "ok: $(basename "$file")"
    fi
  done
  [ "$found" = 2 ] || fail "expected 2 files for $pattern, found $found"
}

case "$check" in
  desktop-entries)
    for_each "$data/*.desktop" desktop-file-validate
    ;;
  metainfo)
    # appstreamcli prints a success line; what counts are its status and the issues it lists
    # (errors, warnings and infos; pedantic notes may stay).
    metainfo() {
      local output status=0
      output=$(appstreamcli validate --no-net --no-color "$1" 2>&1) || status=$?
      printf '%s\n' "$output" | grep -E '^[EWI]:' || true
      [ "$status" = 0 ] || echo "appstreamcli status $status: $output"
    }
    for_each "$data/*.metainfo.xml" metainfo
    ;;
  man-pages)
    man_page() {
      LC_ALL=C.UTF-8 groff -ww -z -man -Kutf8 -Tutf8 "$1"
      LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null
    }
    for_each "$data/man/*.1" man_page
    ;;
  *) echo "unknown check $check"; exit 2 ;;
esac
finish "$check"
