#!/usr/bin/env bash
# Runs the Orca screen reader, in Russian, on both programs on a private X server (with a window
# manager, a D-Bus session and the accessibility bus), drives them with keys only, prints every
# utterance, and fails when a question, a choice, a list's name or a result is not spoken.
# Orca brings many packages with it, so this is not part of tools/test.sh.
#   tools/screenreader.sh              installs what is missing, builds (build/release), runs
#   tools/screenreader.sh BUILD_DIR    runs the programs already built in BUILD_DIR/bin
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/tools/install-packages.sh" "$root/tools/packages-build.txt" "$root/tools/packages-test.txt" \
  "$root/tools/packages-screenreader.txt"
if [ $# -gt 0 ]; then
  bin=$(cd "$1" && pwd)/bin
else
  "$root/tools/setup.sh"
  bin=$root/build/release/bin
fi

# Orca speaks the language of the locale; where the system has no Russian locale, one is
# generated into a private folder.
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
  localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8"
  export LOCPATH=$locales
fi

"$root/tests/desktop/session.sh" --window-manager \
  /usr/bin/python3 "$root/tools/screenreader.py" "$bin/test" "$bin/Geomka"
