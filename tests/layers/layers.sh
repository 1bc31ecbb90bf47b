#!/usr/bin/env bash
# The layers of the code, checked on the source and on the built programs:
#   layers.sh includes SOURCE_DIR
#     No include runs upwards: platform/runtime and platform/gui include no other platform folder,
#     and platform/gui no header of Qt Widgets; the dialogs and the window pieces include neither
#     each other nor the application object; in the two
#     programs only the window (TForm1) and main.cpp include the platform's dialogs, window
#     pieces or application object, or a generated Ui class.
#   layers.sh gui-free PROGRAM...
#     None of the programs (tests built on the cores and the runtime alone) loads Qt's Gui or
#     Widgets library, directly or through another library.
set -uo pipefail

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Files under $1 (matching the find arguments after it) that include a header matching $2.
includes() {
  local pattern=$1
  shift
  find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)" || true
}

check_none() {
  local what=$1 found=$2
  if [ -n "$found" ]; then
    fail "$what:"
    sed 's/^/       /' <<<"$found"
  else
    echo "ok   $what"
  fi
}

case "${1:-}" in
  includes)
    src=$2
    check_none "platform/runtime includes nothing of another platform folder" \
      "$(includes 'platform/(gui|dialogs|window|application)/' "$src/platform/runtime")"
    check_none "platform/gui includes nothing of another platform folder" \
      "$(includes 'platform/(runtime|dialogs|window|application)/' "$src/platform/gui")"
    widgets=$(find /usr/include -maxdepth 3 -type d -name QtWidgets -print -quit)
    if [ -z "$widgets" ]; then
      fail "no Qt Widgets headers found to check platform/gui against"
    else
      check_none "platform/gui includes no header of Qt Widgets" \
        "$(includes "QtWidgets/|($(find "$widgets" -maxdepth 1 -type f -name 'Q[A-Z]*' ! -name '*.h' -printf '%f\n' |
          paste -sd'|'))>" "$src/platform/gui")"
    fi
    check_none "platform/dialogs includes neither the window pieces nor the application" \
      "$(includes 'platform/(window|application)/' "$src/platform/dialogs")"
    check_none "platform/window includes neither the dialogs nor the application" \
      "$(includes 'platform/(dialogs|application)/' "$src/platform/window")"
    for program in quiz geometry; do
      check_none "$program: only the window and main.cpp include windows, dialogs or the application" \
        "$(includes 'platform/(dialogs|window|application)/|ui_|(quiz|geometry)/TForm1\.h' \
          "$src/$program" -maxdepth 1 ! -name 'TForm1.*' ! -name 'main.cpp')"
    done
    ;;
  gui-free)
    shift
    [ $# -gt 0 ] || fail "no programs given"
    for program in "$@"; do
      if ! libraries=$(ldd "$program" 2>&1); then
        fail "$(basename "$program"): ldd cannot read it: $libraries"
        continue
      fi
      gui=$(grep -oE 'libQt6(Gui|Widgets)\.so[^ ]*' <<<"$libraries" | sort -u | tr '\n' ' ')
      if [ -n "$gui" ]; then
        fail "$(basename "$program") loads $gui"
      else
        echo "ok   $(basename "$program") loads no Qt Gui or Widgets ($(grep -oE 'libQt6[A-Za-z]+' <<<"$libraries" | sort -u | tr '\n' ' '))"
      fi
    done
    ;;
  *)
    echo "usage: layers.sh includes SOURCE_DIR | layers.sh gui-free PROGRAM..." >&2
    exit 2
    ;;
esac
exit $((failures > 0))
