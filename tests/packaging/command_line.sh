#!/usr/bin/env bash
# The command line of both programs: --help and --version in the user's language without a
# display, Qt's own options still honoured, and one line of explanation with exit status 1 when
# no display can be opened (none set, or one that no server answers).
#   command_line.sh QUIZ_PROGRAM GEOMKA_PROGRAM VERSION
set -uo pipefail

quiz=$1 geomka=$2 version=$3
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# Runs a program with no display at all and the given locale; status in $status, output in
# $work/out and $work/err.
run() {
  local locale=$1
  shift
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE \
    LANG="$locale" XDG_RUNTIME_DIR="$work" timeout 20 "$@" >"$work/out" 2>"$work/err" || status=$?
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
    expect "$name $option under C prints the usage and -v" grep -q "^Usage: .*$name \[options\]" "$work/out"
    expect "$name $option under C prints --version" grep -q -- "-v, --version  *Displays version information" "$work/out"
  done
  run ru_RU.UTF-8 "$program" --help
  expect "$name --help under Russian exits 0" test "$status" = 0
  expect "$name --help under Russian is Russian" grep -q "^Использование: .*$name \[параметры\]" "$work/out"
  # The line after the usage describes the program: in Cyrillic here, in plain ASCII under C.
  description() { sed -n 2p "$work/out"; }
  expect "$name --help under Russian describes the program in Russian" \
    bash -c '[ -n "$1" ] && printf %s "$1" | LC_ALL=C grep -q "[^ -~]"' - "$(description)"
  run C.UTF-8 "$program" --help
  expect "$name --help under C describes the program in English" \
    bash -c '[ -n "$1" ] && ! printf %s "$1" | LC_ALL=C grep -q "[^ -~]"' - "$(description)"
  # The help says, in the user's language, that Qt's options work, and Geomka's names its file.
  expect "$name --help under C says that Qt's options work" \
    grep -qxF "Qt's own options work too, such as -platform NAME or -display DISPLAY." "$work/out"
  [ "$name" = test ] || expect "$name --help under C names points.txt" grep -q "reads its points from the file points.txt" "$work/out"
  run ru_RU.UTF-8 "$program" --help
  expect "$name --help under Russian says that Qt's options work" \
    grep -qxF "Работают и параметры самой Qt, например -platform имя или -display дисплей." "$work/out"
  [ "$name" = test ] || expect "$name --help under Russian names points.txt" grep -q "читает точки из файла points.txt" "$work/out"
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
  expect "$name without DISPLAY says so in one line" \
    test "$(cat "$work/err")" = "$name: no display to show the window on (DISPLAY is not set): start it in a graphical session, or under xvfb-run, for example: xvfb-run -a $name"
  run ru_RU.UTF-8 "$program"
  expect "$name without DISPLAY under Russian exits with status 1" test "$status" = 1
  expect "$name without DISPLAY under Russian says so in Russian, in one line" \
    test "$(cat "$work/err")" = "$name: нет дисплея для окна (переменная DISPLAY не задана): запустите программу в графическом сеансе или через xvfb-run, например: xvfb-run -a $name"
  # A display no server answers: a number with no X socket.
  dead=:7
  while [ -e "/tmp/.X11-unix/X${dead#:}" ] || [ -e "/tmp/.X${dead#:}-lock" ]; do dead=:$((${dead#:} + 1)); done
  run C.UTF-8 env DISPLAY="$dead" "$program"
  expect "$name on the dead display $dead exits with status 1" test "$status" = 1
  expect "$name on the dead display says which one, in one line" \
    test "$(cat "$work/err")" = "$name: cannot open the display $dead (DISPLAY): start it in a graphical session, or under xvfb-run, for example: xvfb-run -a $name"
done

finish "the command line of both programs"
