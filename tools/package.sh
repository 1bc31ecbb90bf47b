#!/usr/bin/env bash
# Builds the Debian package of both programs (CPack's DEB generator) in a release build with
# Debian's hardening flags, and prints the package's path.
#   tools/package.sh [BUILD_DIR]        default build/package; the .deb lands there
# Install it with: apt install ./build/package/maxima-quiz-geomka_<version>_<arch>.deb
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$root/build/package}
"$root/tools/install-packages.sh" "$root/tools/packages-build.txt" "$root/tools/packages-package.txt"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DBUILD_TESTING=OFF \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build_dir"
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$build_dir"/*.deb
