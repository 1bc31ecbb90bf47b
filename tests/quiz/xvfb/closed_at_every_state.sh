#!/usr/bin/env bash
# Runs closed_at_every_state.py against the built quiz program on a private X server (Xvfb) with
# a window manager (openbox, for activation and Alt+F4) and a private session bus that carries the
# accessibility bus.
#   closed_at_every_state.sh PATH_TO_TEST_PROGRAM
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ "${1:-}" = --inner ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  status=0
  # Debian's own Python, which python3-pyatspi installs into.
  /usr/bin/python3 "$here/closed_at_every_state.py" "$2" || status=$?
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  exit "$status"
fi
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work"
export LANG=C.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
unset DISPLAY WAYLAND_DISPLAY
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$here/closed_at_every_state.sh" --inner "$program"
