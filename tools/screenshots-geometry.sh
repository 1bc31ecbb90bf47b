#!/usr/bin/env bash
# Takes the README's pictures of Geomka on a private X server: the window as it starts
# (docs/geometry-window.png) and the window with the result of the radius command for the
# triangle A(0;0), B(4;0), C(0;3) (docs/geometry-result.png), under Russian regional settings.
#   tools/screenshots-geometry.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ "${1:-}" != --inner ]; then
  "$root/tools/setup.sh"
  "$root/tools/install-packages.sh" "$root/tools/packages-screenshots.txt"
  mkdir -p "$root/docs"
  export LANG=ru_RU.UTF-8 LC_ALL=
  # The screen is small enough for the centred message box to stand over the window.
  DESKTOP_SCREEN=1000x500x24 exec "$root/tests/desktop/session.sh" --window-manager \
    bash ${TRACE:+-x} "$0" --inner
fi

# The session's private folder is the current directory, so no points.txt of the caller's is read.
(cd "$TMPDIR" && exec "$root/build/release/bin/Geomka") &
geomka=$!
trap 'kill $geomka 2>/dev/null || true' EXIT

# The window's frame (title bar and border included) as WIDTHxHEIGHT+X+Y: its client area
# widened by the frame extents the window manager announces.
frame_of() {
  local x y w h left right top bottom
  local g_X g_Y g_WIDTH g_HEIGHT
  read -r g_X g_Y g_WIDTH g_HEIGHT < <(LC_ALL=C xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
    END {print x, y, w, h}')
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  x=$((g_X - left)) y=$((g_Y - top)) w=$((g_WIDTH + left + right)) h=$((g_HEIGHT + top + bottom))
  printf '%dx%d+%d+%d' "$w" "$h" "$x" "$y"
}

# Waits for the active window to be a new one whose title matches, and prints its id.
wait_active() {
  local pattern=$1 previous=${2:-none}
  for _ in $(seq 200); do
    local id name
    id=$(xdotool getactivewindow 2>/dev/null || true)
    if [ -n "$id" ] && [ "$id" != "$previous" ]; then
      name=$(xdotool getwindowname "$id" 2>/dev/null || true)
      if [[ "$name" == $pattern ]]; then
        echo "$id"
        return 0
      fi
    fi
    sleep 0.05
  done
  echo "screenshots-geometry.sh: no window '$pattern' appeared" >&2
  return 1
}

form=$(xdotool search --sync --onlyvisible --pid "$geomka" | head -1)
xdotool windowactivate --sync "$form"
sleep 0.5
import -window root -crop "$(frame_of "$form")" +repage "$root/docs/geometry-window.png"

# Tab from Button1 to Button6 (radii), then answer B, C and A in the command's order.
xdotool key Tab Tab Tab Tab Tab Return
previous=$form
for entry in 4 0 0 3 0 0; do
  previous=$(wait_active '*' "$previous")
  xdotool type --delay 30 "$entry"
  xdotool key Return
done
wait_active 'Geomka' "$previous" >/dev/null
sleep 0.5
import -window root -crop "$(frame_of "$form")" +repage "$root/docs/geometry-result.png"
xdotool key Return
echo "wrote docs/geometry-window.png and docs/geometry-result.png"
