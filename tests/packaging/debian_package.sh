#!/usr/bin/env bash
# The Debian package made from this build by CPack: its contents are exactly the install tree
# under /usr, its dependencies name the libraries, fonts and translations the programs need,
# it recommends Qt's Wayland plug-in, lintian finds no error, and both menu entries, unpacked into a
# temporary root and started as a menu starts them, open their own programs' windows, with the
# entry's StartupWMClass on X11 and the entry's id as app id on Wayland.
#   debian_package.sh BUILD_DIR EXPECTED_FILES SESSION_SCRIPT
set -uo pipefail

build=$1 expected=$2 session=$3
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"

# Contents: the expected files under /usr, nothing else (directories aside).
dpkg-deb -c "$deb" >"$work/listing"
awk '$1 !~ /^d/ {print $6}' "$work/listing" | sed 's|^\./usr/||' | sort >"$work/contents"
sed -e 's/#.*//' -e '/^$/d' "$expected" | sort >"$work/expected"
diff -u "$work/expected" "$work/contents" || fail "the package's files differ from $expected"
grep -q ' \./usr/bin/maxima-quiz -> \.\./libexec/maxima-quiz-geomka/test$' "$work/listing" ||
  fail "usr/bin/maxima-quiz is not the link to the quiz"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libc6 fonts-dejavu-core fonts-dejavu-extra \
              fonts-urw-base35 qt6-translations-l10n; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done

# Qt's Wayland plug-in is recommended, so that apt installs it by default: in a Wayland session
# the programs open natively on Wayland through it.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
grep -Eq "(^|, )qt6-wayland( |,|$)" <<<"$recommends" || fail "Recommends lacks qt6-wayland"

# lintian: no error; warnings and notes are shown.
lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
grep -v '^running with root privileges' "$work/lintian"
grep -q '^E: ' "$work/lintian" && fail "lintian reports errors"

# Unpacked into a temporary root, each menu entry started from there as a menu starts it (its Exec
# line, with the root's commands on PATH): on X11, and natively on Wayland under Weston.
dpkg -x "$deb" "$work/root"
launch=$(dirname "${BASH_SOURCE[0]}")/launch_entries.sh
env -u QT_QPA_PLATFORM LANG=C.UTF-8 bash "$session" bash "$launch" "$work/root/usr" ||
  fail "the unpacked menu entries did not show their programs' windows on X11"
env -u QT_QPA_PLATFORM LANG=C.UTF-8 bash "$session" --weston bash "$launch" "$work/root/usr" ||
  fail "the unpacked menu entries did not show their programs' windows on Wayland"

finish "the Debian package"
