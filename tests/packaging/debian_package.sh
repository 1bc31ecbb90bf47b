#!/usr/bin/env bash
# The Debian package made from this build by CPack: its contents are exactly the install tree
# under /usr, its dependencies name the libraries, fonts and translations the programs need,
# lintian finds no error, and both programs, unpacked into a temporary root, open their windows
# on a private X display.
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

# lintian: no error; warnings and notes are shown.
lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
grep -v '^running with root privileges' "$work/lintian"
grep -q '^E: ' "$work/lintian" && fail "lintian reports errors"

# Unpacked into a temporary root, started from there through the commands on PATH.
dpkg -x "$deb" "$work/root"
cat >"$work/start.sh" <<'SCRIPT'
#!/usr/bin/env bash
# Starts both programs from the unpacked root and waits until each window shows.
set -u
root=$1
cd "$root"
"$root/usr/bin/maxima-quiz" & quiz=$!
"$root/usr/bin/geomka" & geomka=$!
status=0
for pair in "$quiz:^тест $" "$geomka:^Инкапсуляция$"; do
  pid=${pair%%:*} name=${pair#*:}
  shown=
  for _ in $(seq 300); do
    shown=$(xdotool search --onlyvisible --pid "$pid" --name "$name" 2>/dev/null | head -1)
    [ -n "$shown" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "$shown" ]; then echo "window shown: $name"; else echo "FAIL: no window $name"; status=1; fi
done
kill "$quiz" "$geomka" 2>/dev/null
wait "$quiz" "$geomka" 2>/dev/null
exit "$status"
SCRIPT
env -u QT_QPA_PLATFORM LANG=C.UTF-8 bash "$session" bash "$work/start.sh" "$work/root" ||
  fail "the unpacked programs did not both show their windows"

finish "the Debian package"
