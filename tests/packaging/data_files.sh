#!/usr/bin/env bash
# Validates the files in data/ with the tools the desktop uses to read them; any error or warning
# fails (pedantic AppStream notes are allowed). The Russian manual pages are besides held in step
# with the English ones.
#   data_files.sh desktop-entries|metainfo|man-pages DATA_DIR
set -uo pipefail

check=$1 data=$2
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/checks.sh"
for_each() { # pattern, command... ; one file for each program, on which the command's output must
             # be empty and its status 0
  local pattern=$1 file output status
  shift
  local found=0
  for file in $pattern; do
    [ -e "$file" ] || continue
    found=$((found + 1))
    status=0
    output=$("$@" "$file" 2>&1) || status=$?
    if [ "$status" != 0 ] || [ -n "$output" ]; then
      fail "$1 ${file#"$data"/} (status $status):"
      echo "$output"
    else
      echo "ok: $1 ${file#"$data"/}"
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
    # Each page, English or Russian, is UTF-8 (what man-db reads first in every language), formats
    # without a warning (read as lintian reads it) and gives whatis and apropos its NAME line.
    man_page() {
      iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1 || echo "not UTF-8"
      LC_ALL=C.UTF-8 groff -ww -z -man -Kutf8 -Tutf8 "$1" || echo "groff status $?"
      LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null || echo "man status $?"
      LC_ALL=C.UTF-8 lexgrog "$1" >/dev/null || echo "lexgrog finds no NAME line for whatis"
    }
    # Each Russian page names what its English page names, in the same order: sections, entries,
    # commands, options, variables, files and quoted texts (man_in_step.py).
    in_step() {
      local english=$data/man/$(basename "$1")
      [ -f "$english" ] || { echo "no English page $english"; return; }
      python3 "$here/man_in_step.py" "$english" "$1"
    }
    for_each "$data/man/*.1" man_page
    for_each "$data/man/ru/*.1" man_page
    for_each "$data/man/ru/*.1" in_step
    ;;
  *) echo "unknown check $check"; exit 2 ;;
esac
finish "$check"
