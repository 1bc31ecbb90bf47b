# Starts KWin for session.sh, sourced by it inside the private display and D-Bus session:
#   kwin_start x11|wayland
# x11: kwin_x11 takes the X display as its window manager, with the Breeze decorations (the title
# bar KDE users have: an icon at the left, the title centred, three buttons at the right).
# wayland: kwin_wayland runs on the X display (its X11 back-end, which gives it a seat: xdotool's
# keys and clicks reach the focused Wayland window), one output of KWIN_OUTPUT (default
# 1280x1024, in KWin's layout: at the scale KWIN_SCALE, default 1, it takes that many times the
# display's pixels each way) at the display's top-left corner, with the same decorations and
# without global shortcuts (no Alt+F4: ask KWin to close a window through its scripting);
# WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland are then set for the command.
# KWin reads its settings from a private XDG_CONFIG_HOME in the session's folder ($TMPDIR), and
# writes its log to $TMPDIR/kwin.log. Sets kwin_pid to the compositor's process.

kwin_config() {
  export XDG_CONFIG_HOME="$TMPDIR/config"
  mkdir -p "$XDG_CONFIG_HOME"
  # Breeze, as Plasma sets it up, without animations or the lock screen; on X11 without
  # compositing (the virtual display has no OpenGL for it), which KWin's Wayland compositor
  # cannot do without: it draws with Mesa's software OpenGL or on its own.
  local compositing=true
  [ "$1" = wayland ] || compositing=false
  cat >"$XDG_CONFIG_HOME/kwinrc" <<EOF
[org.kde.kdecoration2]
library=org.kde.breeze
theme=Breeze

[Compositing]
Enabled=$compositing

[Plugins]
kwin4_effect_fadeEnabled=false
kwin4_effect_scaleEnabled=false
slideEnabled=false
EOF
  printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$XDG_CONFIG_HOME/kscreenlockerrc"
}

kwin_fail() {
  kill "$kwin_pid" 2>/dev/null || true
  echo "session.sh: kwin did not start: $1" >&2
  grep -v -E "^(OpenGL|GL|Mesa|Linux|Texture|Virtual|Driver|GPU|Requires)" "$TMPDIR/kwin.log" | tail -n 30 >&2 || true
  exit 1
}

kwin_start() {
  kwin_config "$1"
  # KWin has D-Bus start its helpers (the global shortcuts service): they need the display too.
  dbus-update-activation-environment DISPLAY XAUTHORITY XDG_CONFIG_HOME XDG_RUNTIME_DIR
  local started=$SECONDS
  if [ "$1" = x11 ]; then
    # KWin ends with the session's shell however that ends (setpriv --pdeathsig): left behind,
    # without its display, it would spin.
    setpriv --pdeathsig KILL kwin_x11 --replace >"$TMPDIR/kwin.log" 2>&1 &
    kwin_pid=$!
    # Up once it names its check window on the root window, as every EWMH window manager does.
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
      kill -0 "$kwin_pid" 2>/dev/null || kwin_fail "kwin_x11 ended"
      [ $((SECONDS - started)) -lt 30 ] || kwin_fail "no _NET_SUPPORTING_WM_CHECK after 30 s"
      sleep 0.05
    done
  else
    # kwin_wayland carries a file capability, which the kernel refuses to a process run by root
    # in this kind of session: a copy without it runs.
    cp /usr/bin/kwin_wayland "$TMPDIR/kwin_wayland"
    local output=${KWIN_OUTPUT:-1280x1024}
    KWIN_COMPOSE=Q setpriv --pdeathsig KILL "$TMPDIR/kwin_wayland" --x11-display "$DISPLAY" --socket wayland-kwin --width "${output%x*}" \
      --height "${output#*x}" --scale "${KWIN_SCALE:-1}" --no-lockscreen --no-global-shortcuts \
      >"$TMPDIR/kwin.log" 2>&1 &
    kwin_pid=$!
    # Up once its socket is there and it has taken its name on the session bus, which it does once
    # its workspace is set up (a client that connects earlier waits for it in any case).
    until [ -S "$XDG_RUNTIME_DIR/wayland-kwin" ] && gdbus call --session --dest org.freedesktop.DBus \
        --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner org.kde.KWin \
        2>/dev/null | grep -q true; do
      kill -0 "$kwin_pid" 2>/dev/null || kwin_fail "kwin_wayland ended"
      [ $((SECONDS - started)) -lt 60 ] || kwin_fail "no socket or no org.kde.KWin on the session bus after 60 s"
      sleep 0.05
    done
    export WAYLAND_DISPLAY=wayland-kwin QT_QPA_PLATFORM=wayland
  fi
}
