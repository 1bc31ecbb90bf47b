#!/usr/bin/env bash
# Makes the locales the packaging checks run the programs and man under, from the sources of
# Debian's package "locales", into a private folder that LOCPATH then names: the machine's own
# locales stay as they are, and no root is needed. A locale already made is kept.
#   locales.sh FOLDER LOCALE...      (such as ru_RU.KOI8-R: the language part, a dot, the charmap)
set -euo pipefail

folder=$1
shift
mkdir -p "$folder"
for locale in "$@"; do
  [ -f "$folder/$locale/LC_CTYPE" ] && continue
  # Made beside its place and moved in whole, so a run that stops half-way leaves nothing.
  part=$(mktemp -d "$folder/.part.XXXXXX")
  if ! localedef -i "${locale%%.*}" -f "${locale#*.}" "$part/$locale"; then
    rm -rf "$part"
    echo "FAIL: localedef cannot make $locale (is the package \"locales\" installed?)"
    exit 1
  fi
  rm -rf "${folder:?}/$locale"
  mv "$part/$locale" "$folder/$locale"
  rmdir "$part"
  echo "made $locale"
done
echo "PASS: the locales $* in $folder"
