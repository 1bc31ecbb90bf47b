#!/usr/bin/env bash
# Runs a command on a private virtual X display (Xvfb) inside a private D-Bus session, which also
# carries the accessibility bus. Nothing is shared with a desktop the machine may have and nothing
# outlives the command; the exit status is the command's. Qt programs started in it show on that
# display, and Python scripts run in it can import desktop.py from this folder.
#   session.sh [--window-manager | --weston | --weston-headless | --gnome | --kwin-x11 | --kwin-wayland] COMMAND [ARGUMENT...]
# --window-manager: openbox runs beside the command, for window activation and Alt+F4; the command
# starts once it is up.
# --weston: the Wayland compositor Weston runs on the display (its X11 back-end, which gives it a
# seat: xdotool's keys reach the focused Wayland window), with its debug protocol on (for
# `weston-debug scene-graph`), no panel, and one output of WESTON_OUTPUT (default 1280x1024) at the
# display's top-left corner, at the scale WESTON_SCALE (default 1: at scale 2 the output takes
# twice as many of the display's pixels each way); the command starts once it is up, with
# WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland set. Weston's log goes to $TMPDIR/weston.log.
# --weston-headless: the same Weston on its headless back-end, which draws into memory and has no
# seat: no keyboard, pointer or touch, as a compositor serving a remote or assistive-only user may
# be; programs are driven through the accessibility bus alone.
# --gnome: GNOME Shell as a headless Wayland compositor, one virtual monitor of GNOME_MONITOR
# (default 1920x1080), with no X display (gnome_session.sh tells the rest).
# --kwin-x11, --kwin-wayland: KWin with KDE's Breeze title bars, as the X display's window manager
# or as a Wayland compositor on it (kwin_session.sh); the command starts once it is up.
# DESKTOP_SCREEN sets the screen's size and depth (default 1280x1024x24).
set -euo pipefail

if [ "${1:-}" = --inner ]; then
  shift
  wm=
  if [ "${1:-}" = --window-manager ]; then
    shift
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    # The command starts once the window manager has taken the screen (it names its check
    # window on the root window): a window mapped before then would be taken over unfocused, and
    # its request to be activated would go to no one.
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
      kill -0 "$wm" 2>/dev/null || { echo "session.sh: the window manager did not start" >&2; exit 1; }
      sleep 0.05
    done
  elif [ "${1:-}" = --weston ] || [ "${1:-}" = --weston-headless ]; then
    backend=x11-backend.so
    [ "$1" = --weston ] || backend=headless-backend.so
    shift
    output=${WESTON_OUTPUT:-1280x1024}
    printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n' >"$TMPDIR/weston.ini"
    weston --backend="$backend" --width="${output%x*}" --height="${output#*x}" --scale="${WESTON_SCALE:-1}" --use-pixman \
      --config="$TMPDIR/weston.ini" --socket=wayland-test --debug --log="$TMPDIR/weston.log" \
      >/dev/null 2>&1 &
    wm=$!
    export WAYLAND_DISPLAY=wayland-test
    # The command starts once the shell is up: its client has given the output its background.
    until [ -S "$XDG_RUNTIME_DIR/wayland-test" ] \
        && timeout 5 weston-debug scene-graph 2>/dev/null | grep -q 'background for output'; do
      kill -0 "$wm" 2>/dev/null || { echo "session.sh: weston did not start" >&2; cat "$TMPDIR/weston.log" >&2; exit 1; }
      sleep 0.05
    done
    export QT_QPA_PLATFORM=wayland
  elif [ "${1:-}" = --kwin-x11 ] || [ "${1:-}" = --kwin-wayland ]; then
    # shellcheck source=kwin_session.sh
    source "$(dirname "${BASH_SOURCE[0]}")/kwin_session.sh"
    kwin_start "${1#--kwin-}"
    wm=$kwin_pid
    shift
  elif [ "${1:-}" = --gnome ]; then
    shift
    . "$(dirname "${BASH_SOURCE[0]}")/gnome_session.sh"
  fi
  # LeakSanitizer's tracer now and then crashes while it checks a program at exit
  # (google/sanitizers#1353), the more often the busier the machine; a test that starts a program
  # several times meets it more often still. That is the checker failing, not the program: the
  # command runs again, three times at most. A leak it reports still fails. Likewise Qt 6.4's
  # Wayland plug-in now and then handles a frame callback of a dialog's surface it has just
  # destroyed and libwayland stops the program ("wl_proxy_unref: Assertion"), seen only under
  # KWin in the slower sanitizer build; a program's protocol log in the session's folder says so.
  for attempt in 1 2 3; do
    set +e
    "$@" 2>&1 | tee "$TMPDIR/output"
    status=${PIPESTATUS[0]}
    set -e
    if [ "$status" = 0 ] || [ "$attempt" = 3 ]; then
      break
    elif grep -q "LeakSanitizer has encountered a fatal error" "$TMPDIR/output"; then
      echo "session.sh: LeakSanitizer's tracer crashed; running the command again"
    elif grep -qs "wl_proxy_unref: Assertion" "$TMPDIR"/*.log; then
      echo "session.sh: Qt's Wayland plug-in stopped on a frame callback of a destroyed surface;" \
        "running the command again"
    else
      break
    fi
  done
  if [ -n "$wm" ]; then
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
  fi
  exit "$status"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work" QT_QPA_PLATFORM=xcb
# Python scripts run in the session can import the helpers beside this script (desktop.py).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}" PYTHONDONTWRITEBYTECODE=1
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
# -noreset: an X server otherwise resets whenever its last client disconnects, and a client that
# connects during the reset is turned away. A test that polls the display with short-lived tools
# (xdotool) while a program starts would lose that race now and then.
status=0
dbus-run-session -- xvfb-run -a -s "-screen 0 ${DESKTOP_SCREEN:-1280x1024x24} -noreset" \
  bash "${BASH_SOURCE[0]}" --inner "$@" || status=$?
exit "$status"
