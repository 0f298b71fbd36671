# SPDX-License-Identifier: MIT
# The Debian package: "cmake --build BUILD --target package" (or cpack in
# BUILD) writes morvane_VERSION_ARCH.deb, its dependencies found by
# dpkg-shlibdeps from the programs' own libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "The Morvane developers")
set(CPACK_PACKAGE_CONTACT "The Morvane developers <maintainers@morvane.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn pictures into Windows icons, extract icons from programs")
set(CPACK_PACKAGE_DESCRIPTION
  "Morvane opens ICO and CUR files and the icon resources of Windows programs\n\
and libraries (EXE, DLL, OCX, SCR, 32- and 64-bit), shows every icon image of\n\
a file on one sheet, and saves them as ICO files, as PNG files with\n\
transparency or as BMP pictures. Its windows are in Simplified Chinese\n\
and English.\n\
.\n\
morvane-cli does the same icon work from scripts, without a display, and\n\
draws thumbnails of programs and icon files for the file manager.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://morvane.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# librsvg is loaded when the first SVG is opened, so dpkg-shlibdeps cannot
# see it; librsvg2-2 brings cairo and GLib with it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "librsvg2-2 (>= 2.52)")
# The font the windows are drawn in, and Qt's own texts in Chinese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-uming, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
