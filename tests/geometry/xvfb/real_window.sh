#!/usr/bin/env bash
# Runs real_window.py against the built Geomka on a private X server (Xvfb) with a window manager
# (openbox, for activation and Alt+F4) and a private session bus that carries the accessibility
# bus. Russian regional settings, as a user in Russia would have.
#   real_window.sh PATH_TO_GEOMKA
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ "${1:-}" != --inner ]; then
geomka=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work"
export LANG=ru_RU.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
unset DISPLAY WAYLAND_DISPLAY
fi

if [ "${1:-}" = --inner ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  status=0
  # Debian's own Python, which python3-pyatspi installs into.
  /usr/bin/python3 "$here/real_window.py" "$2" || status=$?
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  exit "$status"
fi
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$here/real_window.sh" --inner "$geomka"
