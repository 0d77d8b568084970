# `cpack` in the build folder makes velmo_<version>_<arch>.deb. The libraries come from
# dpkg-shlibdeps; what it cannot see is named here: the Japanese fonts the program
# draws with, Qt's Japanese translations and the SVG icon engine Qt loads at run time;
# the Wayland platform is only recommended, as XWayland runs the X11 one.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmo)
set(CPACK_PACKAGE_VENDOR "The Velmo developers")
set(CPACK_PACKAGE_CONTACT "The Velmo developers <velmo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "month-calendar scheduler for Japanese offices")
set(CPACK_PACKAGE_DESCRIPTION
  "Velmo shows a month as a wall calendar does: schedule lines, national holidays,
memorial days and the rokuyo on each day, and bars for schedules that span
several days. Its data are Shift-JIS text files that several computers can
share on a network folder. velmo-tool reaches the same data from the command
line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velmo.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont-gothic, qt6-translations-l10n, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
