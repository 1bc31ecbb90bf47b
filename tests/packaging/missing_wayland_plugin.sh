#!/usr/bin/env bash
# Both programs where only Wayland could open their window and Qt's Wayland plug-in is not
# installed (hidden in a private mount namespace: the folder of Qt's platform plug-ins is
# replaced by an empty one): in a Wayland session with no X server, and under "-platform wayland"
# or QT_QPA_PLATFORM=wayland. Each says in one line, in the user's language, what is missing and
# how to get it, shows the same as a desktop notification on the session bus, and ends with exit
# status 1; without a session bus too. Hiding the plug-in takes root: as another user the check
# is skipped (exit status 77).
#   missing_wayland_plugin.sh QUIZ_PROGRAM GEOMKA_PROGRAM QT_PLATFORM_PLUGIN_FOLDER
set -uo pipefail

quiz=$1 geomka=$2 platforms=$3
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

if [ "$(id -u)" != 0 ]; then
  echo "SKIP: hiding Qt's plug-ins in a mount namespace takes root"
  exit 77
fi
mkdir "$work/no-plugins" "$work/runtime"
chmod 700 "$work/runtime"

# A private session bus with a monitor that writes down every call to the notification server.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$work/bus.pid")
trap 'kill "$(cat "$work/bus.pid")" "${monitor:-}" 2>/dev/null; rm -rf "$work"' EXIT
DBUS_SESSION_BUS_ADDRESS=$bus dbus-monitor --session "interface=org.freedesktop.Notifications" \
  >"$work/notifications" 2>/dev/null &
monitor=$!
until grep -q NameAcquired "$work/notifications" 2>/dev/null; do sleep 0.05; done

# Runs a program with the plug-ins hidden, no X display, the session bus above, the given locale
# and further settings; status in $status, output in $work/out and $work/err.
run() {
  local locale=$1
  shift
  : >"$work/notifications"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u LC_ALL -u LC_MESSAGES \
    -u LANGUAGE LANG="$locale" XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="$bus" \
    unshare --mount --propagation private \
    sh -c 'mount --bind "$0" "$1" && shift && exec timeout 20 env "$@"' "$work/no-plugins" "$platforms" "$@" \
    >"$work/out" 2>"$work/err" || status=$?
  sleep 0.2 # the monitor's last lines
}

expect() { # description, condition...
  local what=$1
  shift
  "$@" || fail "$what (status $status; stderr: $(head -c 400 "$work/err"); notifications: $(head -c 600 "$work/notifications"))"
}

# Whether the notification server was called once with this summary and body.
notified() {
  [ "$(grep -c 'member=Notify' "$work/notifications")" = 1 ] \
    && grep -qxF "   string \"$1\"" "$work/notifications" && grep -qxF "   string \"$2\"" "$work/notifications"
}

english="Qt's Wayland plug-in is missing, so the window cannot open on Wayland: install the package qt6-wayland, for example: sudo apt install qt6-wayland"
russian="нет модуля Wayland для Qt, и окно не может открыться в Wayland: установите пакет qt6-wayland, например: sudo apt install qt6-wayland"
english_body="Qt's Wayland plug-in is missing. Install the package qt6-wayland, for example: sudo apt install qt6-wayland"
russian_body="Нет модуля Wayland для Qt. Установите пакет qt6-wayland, например: sudo apt install qt6-wayland"

for program in "$quiz" "$geomka"; do
  name=$(basename "$program")
  session=(WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland)
  for how in "session" "-platform wayland" "QT_QPA_PLATFORM=wayland"; do
    case $how in
      session) run C.UTF-8 "${session[@]}" "$program" ;;
      -platform*) run C.UTF-8 "$program" -platform wayland ;;
      *) run C.UTF-8 "$how" "$program" ;;
    esac
    expect "$name ($how) exits with status 1" test "$status" = 1
    expect "$name ($how) says what is missing and how to get it, in one line" \
      test "$(cat "$work/err")" = "$name: $english"
    expect "$name ($how) shows it as a desktop notification" notified "$name cannot open its window" "$english_body"
  done
  run ru_RU.UTF-8 "${session[@]}" "$program"
  expect "$name under Russian exits with status 1" test "$status" = 1
  expect "$name under Russian says it in Russian" test "$(cat "$work/err")" = "$name: $russian"
  expect "$name under Russian notifies in Russian" notified "$name не может открыть окно" "$russian_body"
  run C.UTF-8 -u DBUS_SESSION_BUS_ADDRESS "${session[@]}" "$program"
  expect "$name without a session bus still exits with status 1" test "$status" = 1
  expect "$name without a session bus still says it" test "$(cat "$work/err")" = "$name: $english"
done

finish "both programs without Qt's Wayland plug-in"
