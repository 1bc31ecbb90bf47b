#!/usr/bin/env bash
# Runs a test program on a virtual X display (Xvfb) inside a D-Bus session of its own, so that
# the program it starts gets a real window and an accessibility bus, and nothing outlives it.
#   run-on-desktop.sh <test program> [arguments...]
set -euo pipefail

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM
status=0
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$@" || status=$?
exit "$status"
