# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
#
# `cpack -G DEB` in the build directory makes numira_<version>_<arch>.deb from the install
# rules: the program and its NMR.dat in lib/numira with a link in bin, the desktop entry, the
# icons, the AppStream data, the manual page, the copyright and the changelog.
set(CPACK_PACKAGE_NAME numira)
set(CPACK_PACKAGE_VENDOR "The Numira developers")
set(CPACK_PACKAGE_CONTACT "The Numira developers <numira@numira.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian reads package descriptions in English; the program itself speaks Bulgarian.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop calculator with a history tape, in Bulgarian")
set(CPACK_PACKAGE_DESCRIPTION
    "Numira is a small desktop calculator with its whole interface in Bulgarian.
It has a keypad, a memory register and a comma/point toggle, and keeps every
operand, operator and result on a history tape that can be cleared or saved
as a text file. The colours of the keys, the display, the tape and the window
are chosen from the menu and kept in a small settings file.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY numira)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The package's folders are 0755 whatever the packager's umask: cpack otherwise makes them
# with it, and a user's 002 gives folders that Debian does not allow (0775).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries (with them the xcb and JPEG plugins) come from dpkg-shlibdeps; the
# Bulgarian texts of Qt's own dialogs are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")

include(CPack)
