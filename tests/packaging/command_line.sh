#!/usr/bin/env bash
# The command line of both programs: --help and --version in the user's language without a
# display, Qt's own options still honoured, and one line of explanation with exit status 1 when
# no display can be opened (none set, or one that no server answers); all of it in the encoding
# of the user's locale, KOI8-R and CP1251 as well as UTF-8. The expected texts come from
# tests/expected/texts.json; the locales of other encodings from the folder LOCALES (locales.sh).
#   command_line.sh QUIZ_PROGRAM GEOMKA_PROGRAM VERSION TEXTS_JSON LOCALES
set -uo pipefail

quiz=$1 geomka=$2 version=$3 texts=$4 locales=$5
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
english() { local text; text=$(expected_text "command line" English "$1"); printf %s "${text//"%1"/${2:-}}"; }
russian() { local text; text=$(expected_text "command line" Russian "$1"); printf %s "${text//"%1"/${2:-}}"; }

# Runs a program with no display at all and the given locale; status in $status, output in
# $work/out and $work/err.
run() {
  local locale=$1
  shift
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE \
    LANG="$locale" LOCPATH="$locales" XDG_RUNTIME_DIR="$work" timeout 20 "$@" >"$work/out" 2>"$work/err" || status=$?
}

expect() { # description, condition...
  local what=$1
  shift
  "$@" || fail "$what (status $status; stdout: $(head -c 400 "$work/out"); stderr: $(head -c 400 "$work/err"))"
}

for program in "$quiz" "$geomka"; do
  name=$(basename "$program")
  command=maxima-quiz # the name it is installed under
  [ "$name" = test ] || command=geomka
  for option in --help -h -?; do
    run C.UTF-8 "$program" "$option"
    expect "$name $option under C exits 0 with English usage" \
      test "$status" = 0 -a -z "$(cat "$work/err")"
    expect "$name $option under C prints the usage" test "$(head -n 1 "$work/out")" = "$(english usage "$program")"
    expect "$name $option under C prints --version" \
      grep -qE -- "^ *-v, --version +$(english "version option" | sed 's/[.]/[.]/g')\$" "$work/out"
  done
  run ru_RU.UTF-8 "$program" --help
  expect "$name --help under Russian exits 0" test "$status" = 0
  expect "$name --help under Russian is Russian" test "$(head -n 1 "$work/out")" = "$(russian usage "$program")"
  cp "$work/out" "$work/help-utf8"
  # The line after the usage describes the program: in Cyrillic here, in plain ASCII under C.
  description() { sed -n 2p "$work/out"; }
  expect "$name --help under Russian describes the program in Russian" \
    bash -c '[ -n "$1" ] && printf %s "$1" | LC_ALL=C grep -q "[^ -~]"' - "$(description)"
  run C.UTF-8 "$program" --help
  expect "$name --help under C describes the program in English" \
    bash -c '[ -n "$1" ] && ! printf %s "$1" | LC_ALL=C grep -q "[^ -~]"' - "$(description)"
  # The help says, in the user's language, that Qt's options work, and Geomka's names its file.
  expect "$name --help under C says that Qt's options work" \
    grep -qxF "$(english "Qt options")" "$work/out"
  [ "$name" = test ] || expect "$name --help under C names points.txt" grep -qF "$(english "points file")" "$work/out"
  run ru_RU.UTF-8 "$program" --help
  expect "$name --help under Russian says that Qt's options work" \
    grep -qxF "$(russian "Qt options")" "$work/out"
  [ "$name" = test ] || expect "$name --help under Russian names points.txt" grep -qF "$(russian "points file")" "$work/out"
  # Under a Russian locale of another encoding the same help comes in that encoding: letter for
  # letter in CP1251; in KOI8-R, which has no guillemets, with << and >> for them.
  for encoding in KOI8-R CP1251; do
    run "ru_RU.$encoding" "$program" --help
    expected=$(cat "$work/help-utf8")
    [ "$encoding" = CP1251 ] || expected=$(printf %s "$expected" | sed 's/«/<</g; s/»/>>/g')
    expect "$name --help under ru_RU.$encoding exits 0" test "$status" = 0
    expect "$name --help under ru_RU.$encoding is the Russian help in $encoding" \
      test "$(iconv -f "$encoding" -t UTF-8 "$work/out")" = "$expected"
    [ "$name" = test ] || expect "$name --help under ru_RU.$encoding names points.txt" \
      bash -c 'iconv -f "$1" -t UTF-8 "$2" | grep -qF "$3"' - "$encoding" "$work/out" "$(russian "points file")"
  done
  for option in --version -v; do
    run ru_RU.UTF-8 "$program" "$option"
    expect "$name $option prints the command's name and the project's version" \
      test "$status" = 0 -a "$(cat "$work/out")" = "$name $version"
  done
  # Started through a link, as the installed commands are, by its path or found on PATH: the
  # version names the command typed, not the program file behind it.
  ln -sf "$(readlink -f "$program")" "$work/$command"
  run C.UTF-8 "$work/$command" --version
  expect "$name started as $work/$command: --version names $command" \
    test "$status" = 0 -a "$(cat "$work/out")" = "$command $version"
  run C.UTF-8 env PATH="$work:$PATH" "$command" -v
  expect "$name started as $command from PATH: -v names $command" \
    test "$status" = 0 -a "$(cat "$work/out")" = "$command $version"
  # Qt's own options stay Qt's: with -platform offscreen the window opens without a display (the
  # program is still running when the time is up), and --help after it is still the help.
  run C.UTF-8 timeout 3 "$program" -platform offscreen
  expect "$name -platform offscreen runs without a display" test "$status" = 124
  run C.UTF-8 "$program" -platform offscreen --help
  expect "$name -platform offscreen --help prints the help" grep -q "^Usage:" "$work/out"

  # No display: one line saying what is missing and what to do, status 1, no abort.
  run C.UTF-8 "$program"
  expect "$name without DISPLAY exits with status 1" test "$status" = 1
  expect "$name without DISPLAY says so in one line" test "$(cat "$work/err")" = "$(english "no display" "$name")"
  run ru_RU.UTF-8 "$program"
  expect "$name without DISPLAY under Russian exits with status 1" test "$status" = 1
  expect "$name without DISPLAY under Russian says so in Russian, in one line" \
    test "$(cat "$work/err")" = "$(russian "no display" "$name")"
  for encoding in KOI8-R CP1251; do
    run "ru_RU.$encoding" "$program"
    expect "$name without DISPLAY under ru_RU.$encoding says so in Russian, in $encoding" \
      test "$status" = 1 -a "$(iconv -f "$encoding" -t UTF-8 "$work/err")" = "$(russian "no display" "$name")"
  done
  # A display no server answers: a number with no X socket.
  dead=:7
  while [ -e "/tmp/.X11-unix/X${dead#:}" ] || [ -e "/tmp/.X${dead#:}-lock" ]; do dead=:$((${dead#:} + 1)); done
  run C.UTF-8 env DISPLAY="$dead" "$program"
  expect "$name on the dead display $dead exits with status 1" test "$status" = 1
  expected=$(english "dead display" "$name")
  expect "$name on the dead display says which one, in one line" test "$(cat "$work/err")" = "${expected//"%2"/$dead}"
done

finish "the command line of both programs"
