# The Debian package of both programs, made by CPack's DEB generator (tools/package.sh). It holds
# exactly what "cmake --install" installs; the libraries it needs come from dpkg-shlibdeps, the
# rest of what the programs use at run time is named here: the fonts they choose (see
# tools/packages-build.txt) and Qt's translations for its own texts. Qt's JPEG plug-in, which
# decodes the quiz's picture, and the X11 platform plug-in come with libqt6gui6.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Maxima quiz and Geomka authors")
set(CPACK_PACKAGE_CONTACT "The Maxima quiz and Geomka authors <maxima-quiz-geomka@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Maxima quiz and Geomka geometry calculator")
# The long description under the summary line; CPack indents each line and marks empty ones.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Two small desktop programs in Russian.

maxima-quiz asks fifteen questions on working with the Maxima
computer-algebra system and grades the answers from 2 to 5.

geomka is a geometry calculator for segments, triangles and polygons
on integer coordinates; it also finds the point of a file farthest
from the origin.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/maximaquiz/maxima-quiz-geomka")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, fonts-urw-base35, qt6-translations-l10n")
# In a Wayland session the programs open natively on Wayland through Qt's Wayland plug-in, sharp on
# a HiDPI screen; without it they fall back to XWayland where the session has it. Apt installs
# recommendations by default.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
