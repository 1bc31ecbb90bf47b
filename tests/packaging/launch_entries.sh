#!/usr/bin/env bash
# Starts each menu entry of an unpacked or installed tree the way a menu does (`gio launch`, which
# runs the entry's Exec line with the tree's commands on PATH) and checks the window that appears:
# its title is that of the entry's program; on X11 its window class (WM_CLASS, second part) equals
# the entry's StartupWMClass, letter case included, as a launcher compares them; on Wayland
# (session.sh --weston) its app id equals the entry's id. Run inside tests/desktop/session.sh.
#   launch_entries.sh PREFIX     (PREFIX holds bin/ and share/applications/)
set -u
prefix=$1
status=0
fail() { echo "FAIL: $*"; status=1; }

# The title of the entry's program's window, from the texts every test expects (tests/desktop's
# desktop.py, on the PYTHONPATH session.sh sets, in the system Python that has pyatspi).
title_for() {
  local program
  case "$1" in
    io.github.maximaquiz.quiz) program=QUIZ ;;
    io.github.maximaquiz.geomka) program=GEOMETRY ;;
    *) echo "?"; return ;;
  esac
  /usr/bin/python3 -c "import desktop; print(desktop.$program['title'])"
}

# The first top-level window Weston shows, as "app id<TAB>process<TAB>title".
wayland_window() {
  /usr/bin/python3 -c '
import desktop
views = desktop.weston_scene()[1]
if views:
    print("%s\t%d\t%s" % (views[0].app_id, views[0].pid, views[0].title))' 2>/dev/null
}

cd "$prefix"
for entry in "$prefix"/share/applications/*.desktop; do
  id=$(basename "$entry" .desktop)
  expected=$(title_for "$id")
  wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
  PATH="$prefix/bin:$PATH" gio launch "$entry" || { fail "$id: gio launch failed"; continue; }
  pid= title= found=
  for _ in $(seq 300); do
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
      found=$(wayland_window)
      [ -n "$found" ] && { IFS=$'\t' read -r app_id pid title <<<"$found"; break; }
    else
      window=$(xdotool search --onlyvisible --name '.' 2>/dev/null | head -1)
      if [ -n "$window" ]; then
        found=$window
        pid=$(xdotool getwindowpid "$window")
        title=$(xdotool getwindowname "$window")
        class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
        break
      fi
    fi
    sleep 0.1
  done
  if [ -z "$found" ]; then
    fail "$id: no window appeared"
    continue
  fi
  [ "$title" = "$expected" ] || fail "$id: the window '$title' appeared, not '$expected'"
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    [ "$app_id" = "$id" ] || fail "$id: the window's app id is '$app_id'"
    echo "$id: seen window '$title', app id $app_id"
  else
    [ "$class" = "$wm_class" ] || fail "$id: the window's class is '$class', the entry's StartupWMClass '$wm_class'"
    echo "$id: seen window '$title', class $class"
  fi
  kill "$pid" 2>/dev/null
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
done
exit "$status"
