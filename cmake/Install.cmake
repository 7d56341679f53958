# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where: the program, its desktop entry, icons, AppStream
# metadata and man page; and the Debian package CPack builds from the same rules.
include(GNUInstallDirs)

set(QUORVEX_APP_ID org.quorvex.Quorvex)
set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
set(generated ${PROJECT_BINARY_DIR}/desktop)

install(FILES ${desktop}/${QUORVEX_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${desktop}/${QUORVEX_APP_ID}.metainfo.xml.in
  ${generated}/${QUORVEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${QUORVEX_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${desktop}/icons/quorvex.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${QUORVEX_APP_ID}.svg)
foreach(size 16 32 64)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/app/quorvex-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${QUORVEX_APP_ID}.png)
endforeach()
foreach(size 48 128 256)
  install(FILES ${desktop}/icons/quorvex-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${QUORVEX_APP_ID}.png)
endforeach()

# Man pages and the package's changelog are installed compressed, without a time stamp,
# as Debian wants them.
find_program(GZIP gzip REQUIRED)
configure_file(${desktop}/quorvex.1 ${generated}/quorvex.1 @ONLY)
add_custom_command(OUTPUT ${generated}/quorvex.1.gz
  COMMAND ${GZIP} -9nc ${generated}/quorvex.1 > ${generated}/quorvex.1.gz
  DEPENDS ${generated}/quorvex.1)
add_custom_command(OUTPUT ${generated}/changelog.gz
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${generated}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(quorvex_install_files ALL
  DEPENDS ${generated}/quorvex.1.gz ${generated}/changelog.gz)
install(FILES ${generated}/quorvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${generated}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvex)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "Quorvex developers")
# Whoever builds the package for a distribution names themselves as its maintainer.
set(QUORVEX_PACKAGE_MAINTAINER "Quorvex developers <maintainers@quorvex.org>" CACHE STRING
  "The Maintainer field of the Debian package: a name and an e-mail address")
set(CPACK_PACKAGE_CONTACT ${QUORVEX_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "record keeper for a household or a small office")
set(CPACK_PACKAGE_DESCRIPTION
  "Quorvex keeps an address book, batteries, books, documents, gadgets, a home\n\
inventory, a lending ledger, recipes and a shopping history in one SQLite\n\
database, with an instant search bar, one form per table, loans that write\n\
their status into the lent items, documents recognised by their fingerprint,\n\
rich-text notes, pictures, table dumps and weekday backups.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from dpkg-shlibdeps; what is loaded at run time is named here: the window
# system and picture plugins (SVG for the icons), the fonts of the forms and xdg-open for
# documents.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, libqt6svg6, fonts-liberation, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
