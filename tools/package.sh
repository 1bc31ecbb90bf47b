#!/usr/bin/env bash
# Builds the Debian package of both programs (CPack's DEB generator) in a release build with
# Debian's hardening flags, and prints the package's path.
#   tools/package.sh [BUILD_DIR]        default build/package; the .deb lands there
# Install it with: apt install ./build/package/maxima-quiz-geomka_<version>_<arch>.deb
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$root/build/package}
"$root/tools/install-packages.sh" "$root/tools/packages-build.txt" "$root/tools/packages-package.txt"

# The preset "package" takes the compiler's and the linker's flags from the environment.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS)
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS CPPFLAGS LDFLAGS
(cd "$root" && cmake --preset package -B "$build_dir" >/dev/null)
cmake --build "$build_dir"
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$build_dir"/*.deb
