# Install rules: the two programs, and what a desktop needs to list Velmo in its menu
# (desktop entry, icons in the hicolor theme, AppStream metainfo) plus the man pages.
# Everything else the programs need (seed texts, the lunisolar table, the icon for
# windows and the tray) is compiled into them, so an installed copy and a build read
# the same bytes.
include(GNUInstallDirs)

set(VELMO_RELEASE_DATE 2026-12-11)
set(VELMO_APPSTREAM_ID org.example.velmo)
set(_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_staged ${PROJECT_BINARY_DIR}/packaging)
set(VELMO_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/icons/velmo.svg)
set(VELMO_ICON_SIZES 16 22 24 32 48 64 128 256)

install(TARGETS velmo velmo-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_packaging}/velmo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELMO_ICON_SVG}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${_packaging}/${VELMO_APPSTREAM_ID}.metainfo.xml.in
  ${_staged}/${VELMO_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${_staged}/${VELMO_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The PNG sizes are drawn from the one SVG at build time.
find_program(VELMO_RSVG_CONVERT rsvg-convert)
if(NOT VELMO_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (librsvg2-bin) is needed for the icons; run scripts/setup.sh")
endif()
set(_pngs)
foreach(_size ${VELMO_ICON_SIZES})
  set(_png ${_staged}/icons/${_size}x${_size}/velmo.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${VELMO_RSVG_CONVERT} -w ${_size} -h ${_size} -o ${_png} ${VELMO_ICON_SVG}
    DEPENDS ${VELMO_ICON_SVG} VERBATIM)
  list(APPEND _pngs ${_png})
  install(FILES ${_png}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()

# Man pages carry the version, and go in compressed as Debian wants them.
find_program(VELMO_GZIP gzip REQUIRED)
set(_pages)
foreach(_page velmo velmo-tool)
  configure_file(${_packaging}/man/${_page}.1 ${_staged}/man/${_page}.1 @ONLY)
  add_custom_command(OUTPUT ${_staged}/man/${_page}.1.gz
    COMMAND ${VELMO_GZIP} -9nkf ${_staged}/man/${_page}.1
    DEPENDS ${_staged}/man/${_page}.1 VERBATIM)
  list(APPEND _pages ${_staged}/man/${_page}.1.gz)
  install(FILES ${_staged}/man/${_page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(velmo_packaging_files ALL DEPENDS ${_pngs} ${_pages})
