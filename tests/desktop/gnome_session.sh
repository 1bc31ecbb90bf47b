# Sourced by session.sh --gnome: starts GNOME Shell 43 (mutter) as a headless Wayland compositor
# with one virtual monitor of GNOME_MONITOR (default 1920x1080) inside the session's private D-Bus
# session bus, waits until the shell is up, and leaves `wm` set to its process. GNOME Shell wants a
# system bus (logind, accounts); a private bus stands in for it, with nothing on it, so that the
# shell starts without the services a logged-in desktop has. Settings come from a key file in the
# session's folder (nothing is read from or written to the user's own settings); the shell loads
# the tests' extension from this folder, which opens org.gnome.Shell.Eval for the tests
# (gnome.py reads the windows and the launches through it). The command then finds
# WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland set and no X display; the shell's log goes to
# $TMPDIR/gnome-shell.log.

gnome_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cat >"$TMPDIR/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$TMPDIR/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$TMPDIR/system-bus.conf" --nofork --nopidfile >/dev/null 2>&1 &
gnome_system_bus=$!
trap 'kill "$gnome_system_bus" 2>/dev/null || true' EXIT
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$TMPDIR/system-bus"

export XDG_CONFIG_HOME="$TMPDIR/config" XDG_DATA_HOME="$TMPDIR/data" GSETTINGS_BACKEND=keyfile
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings" "$XDG_DATA_HOME/gnome-shell/extensions"
ln -s "$gnome_here/gnome-test-extension" \
  "$XDG_DATA_HOME/gnome-shell/extensions/desktop-tests@maxima-quiz-geomka"
cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<KEYS
[org/gnome/shell]
enabled-extensions=['desktop-tests@maxima-quiz-geomka']
welcome-dialog-last-shown-version='999'
[org/gnome/desktop/interface]
enable-animations=false
[org/gnome/desktop/session]
idle-delay=uint32 0
[org/gnome/desktop/screensaver]
lock-enabled=false
KEYS
until [ -S "$TMPDIR/system-bus" ]; do
  kill -0 "$gnome_system_bus" 2>/dev/null || { echo "session.sh: the stand-in system bus did not start" >&2; exit 1; }
  sleep 0.05
done

unset DISPLAY
gnome-shell --headless --wayland --no-x11 --virtual-monitor "${GNOME_MONITOR:-1920x1080}" \
  --wayland-display=wayland-test >"$TMPDIR/gnome-shell.log" 2>&1 &
wm=$!
export WAYLAND_DISPLAY=wayland-test
# The command starts once the shell answers Eval (its extensions are then loaded and its top bar
# is up) and has left the overview it opens a session with, which would take every click and key;
# at most 60 seconds, for a busy machine.
gnome_deadline=$((SECONDS + 60))
until gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval 'if (!Main.layoutManager._startingUp) Main.overview.hide();
      !Main.layoutManager._startingUp && !Main.overview.visible' 2>/dev/null \
    | grep -q "(true, 'true')"; do
  if ! kill -0 "$wm" 2>/dev/null || [ "$SECONDS" -ge "$gnome_deadline" ]; then
    echo "session.sh: GNOME Shell did not start" >&2
    cat "$TMPDIR/gnome-shell.log" >&2
    exit 1
  fi
  sleep 0.2
done
export QT_QPA_PLATFORM=wayland
