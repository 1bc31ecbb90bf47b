#!/usr/bin/env bash
# "cmake --install" of the build into a temporary prefix: exactly the expected files; commands on
# PATH that shadow no system command, lead to the programs and give their own names; menu
# entries whose commands and icons are installed; every icon size; an English and a Russian manual
# page per command, which man chooses by the user's language.
#   install_tree.sh BUILD_DIR EXPECTED_FILES VERSION
set -uo pipefail

build=$1 expected=$2 version=$3
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
sed -e 's/#.*//' -e '/^$/d' "$expected" | sort >"$work/expected"
diff -u "$work/expected" "$work/installed" || fail "the installed files differ from $expected"

# The commands on PATH: no standard command, shell built-in or packaged file of this system has
# their names (a standard PATH, the shell's own commands, and dpkg's record of every package).
standard_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
for command in "$prefix"/bin/*; do
  name=$(basename "$command")
  owner=$(dpkg -S "bin/$name" 2>/dev/null | grep -v '^maxima-quiz-geomka:' | grep -E ":.*/bin/$name\$" || true)
  found=$( (PATH=$standard_path type -a -t "$name" 2>/dev/null; PATH=$standard_path compgen -c |
            grep -x -- "$name" | sed 's/^/command /') | sort -u | tr '\n' ' ')
  installed_ours=$(readlink -f "$(PATH=$standard_path command -v "$name" 2>/dev/null)" 2>/dev/null || true)
  case "$installed_ours" in
    */libexec/maxima-quiz-geomka/*) found= ;; # this package, installed on the machine
  esac
  [ -z "$owner" ] || fail "bin/$name shadows a packaged command: $owner"
  [ -z "$found" ] || fail "bin/$name shadows a command or built-in of the shell: $found"
  target=$(readlink "$command")
  case "$target" in
    ../libexec/maxima-quiz-geomka/*) ;;
    *) fail "bin/$name is not a relative link into libexec/maxima-quiz-geomka: $target" ;;
  esac
  [ -x "$(readlink -f "$command")" ] || fail "bin/$name leads to no program"
  [ -f "$prefix/share/man/man1/$name.1.gz" ] || fail "bin/$name has no manual page"
  [ -f "$prefix/share/man/ru/man1/$name.1.gz" ] || fail "bin/$name has no Russian manual page"
done
# "test" itself is such a command, so the quiz program must not be on PATH under its own name.
[ ! -e "$prefix/bin/test" ] || fail "bin/test would shadow the system's test"

# Through the links the programs answer to the commands' names.
for command in maxima-quiz geomka; do
  output=$(env -u DISPLAY "$prefix/bin/$command" --version 2>&1)
  [ "$output" = "$command $version" ] || fail "$command --version printed '$output', not '$command $version'"
done

# The manual pages carry the project's version.
for page in "$prefix"/share/man/man1/*.1.gz "$prefix"/share/man/ru/man1/*.1.gz; do
  zcat "$page" | grep -q "^\.TH .* \"maxima-quiz-geomka $version\"" ||
    fail "${page#"$prefix"/} is not of version $version"
done

# man shows the Russian page under a Russian locale and the English one under any other (man -L
# stands for the locale, which this machine need not have generated).
for command in maxima-quiz geomka; do
  for choice in ru_RU.UTF-8:ru/man1 ru:ru/man1 C.UTF-8:man1 de_DE.UTF-8:man1; do
    locale=${choice%%:*} expected_page=$prefix/share/man/${choice#*:}/$command.1.gz
    page=$(MANPATH=$prefix/share/man LC_ALL=C.UTF-8 man -L "$locale" -w "$command" 2>&1)
    [ "$page" = "$expected_page" ] || fail "man $command under $locale finds '$page', not $expected_page"
  done
done

# Menu entries: what Exec and TryExec start is installed in bin/, the icon in every size.
for entry in "$prefix"/share/applications/*.desktop; do
  id=$(basename "$entry" .desktop)
  for key in Exec TryExec; do
    value=$(sed -n "s/^$key=//p" "$entry" | cut -d' ' -f1)
    [ -n "$value" ] && [ -L "$prefix/bin/$value" ] || fail "$id: $key=$value is no installed command"
  done
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ "$icon" = "$id" ] || fail "$id: the icon is called $icon"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$id: no scalable icon"
  grep -q '<image' "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" && fail "$id: the scalable icon holds a bitmap"
  for size in 16 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$id: $png is not a $size x $size PNG"
  done
  metainfo=$prefix/share/metainfo/$id.metainfo.xml
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$id: the metainfo does not launch $id.desktop"
  grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "$id: the metainfo has no content rating"
  newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
  [ "$newest" = "$version" ] || fail "$id: the metainfo's newest release is $newest, not $version"
done

finish "the install tree"
