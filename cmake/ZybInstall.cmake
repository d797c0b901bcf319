# Installation (`cmake --install`), desktop integration, the help pictures and the
# Debian package (`make package`).
#
# Installed layout under the prefix:
#   bin/                      zyb, zybtool, zybsim
#   share/zyb/                catalogues, help pages (help/ pictures), report template,
#                             demo settings, icons
#   share/applications/, share/metainfo/, share/mime/packages/, share/icons/hicolor/
#   share/man/man1/, share/doc/zyb/
# The program finds share/zyb/ from its own folder (../share/zyb), so any prefix works,
# and keeps its settings and data in the per-user data folder.

set(ZYB_APP_ID org.zyb.ZYB)
set(ZYB_RELEASE_DATE 2026-12-13)
set(ZYB_SHARE_DIR share/zyb)

# --------------------------------------------------------------------- help pictures

# The help pages show pictures taken from the program itself at build time, so that
# they never show an older program. A sanitizer build skips them: its programs are
# slow to start and the pictures would be the same.
if(ZYB_SANITIZE STREQUAL "")
  set(_zyb_shots_default ON)
else()
  set(_zyb_shots_default OFF)
endif()
option(ZYB_HELP_SCREENSHOTS "Take the help pages' pictures from the program at build time"
       ${_zyb_shots_default})

set(ZYB_HELP_SHOTS)
foreach(_shot IN ITEMS demo trend)
  foreach(_lang IN ITEMS zh_CN en)
    list(APPEND ZYB_HELP_SHOTS ${CMAKE_BINARY_DIR}/bin/help/${_shot}-${_lang}.png)
  endforeach()
endforeach()
if(ZYB_HELP_SCREENSHOTS)
  file(GLOB _zyb_ts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/*.ts)
  add_custom_command(
    OUTPUT ${ZYB_HELP_SHOTS}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/help-screenshots.sh ${CMAKE_BINARY_DIR}/bin
            ${CMAKE_BINARY_DIR}/bin/help
    DEPENDS zyb zybsim zybtool ${CMAKE_SOURCE_DIR}/scripts/help-screenshots.sh ${_zyb_ts}
    COMMENT "Taking the help pages' pictures from the program"
    VERBATIM)
  add_custom_target(help_screenshots ALL DEPENDS ${ZYB_HELP_SHOTS})
endif()

# --------------------------------------------------------------------- manual pages

set(ZYB_MAN_PAGES)
foreach(_prog IN ITEMS zyb zybtool zybsim)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/man/${_prog}.1
                 ${CMAKE_BINARY_DIR}/man/${_prog}.1 @ONLY)
  # Debian keeps manual pages compressed; -n leaves the time out, so the bytes repeat.
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/man/${_prog}.1.gz
    COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/man/${_prog}.1
    DEPENDS ${CMAKE_BINARY_DIR}/man/${_prog}.1
    VERBATIM)
  list(APPEND ZYB_MAN_PAGES ${CMAKE_BINARY_DIR}/man/${_prog}.1.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${ZYB_MAN_PAGES})

configure_file(${CMAKE_SOURCE_DIR}/packaging/${ZYB_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ZYB_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog
               ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(package_doc ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

# --------------------------------------------------------------------- install rules

# A prefix the user may not write to fails with the reason, not halfway through with a
# copy error.
install(CODE [[
  set(_dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(_probe "${_dest}")
  while(NOT EXISTS "${_probe}")
    get_filename_component(_probe "${_probe}" DIRECTORY)
  endwhile()
  execute_process(COMMAND test -w "${_probe}" RESULT_VARIABLE _not_writable)
  if(_not_writable)
    message(FATAL_ERROR "ZYB cannot be installed into ${_dest}: no write access to "
                        "${_probe}. Choose another prefix (cmake --install BUILD "
                        "--prefix ~/.local) or install with the rights for it.")
  endif()
]])

install(TARGETS zyb zybtool zybsim RUNTIME DESTINATION bin)

file(GLOB _zyb_ts_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/*.ts)
foreach(_ts IN LISTS _zyb_ts_files)
  get_filename_component(_base ${_ts} NAME_WE)
  install(FILES ${CMAKE_BINARY_DIR}/bin/${_base}.qm DESTINATION ${ZYB_SHARE_DIR})
endforeach()

file(GLOB _zyb_help_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/help/*.html)
install(FILES ${_zyb_help_pages} DESTINATION ${ZYB_SHARE_DIR})
if(ZYB_HELP_SCREENSHOTS)
  install(FILES ${ZYB_HELP_SHOTS} DESTINATION ${ZYB_SHARE_DIR}/help)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/resources/report/RptTemplate.xml
              ${CMAKE_SOURCE_DIR}/resources/demo/zyb-demo.ini
        DESTINATION ${ZYB_SHARE_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/ DESTINATION ${ZYB_SHARE_DIR}/icons
        FILES_MATCHING PATTERN "*.svg")

install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/zyb.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${ZYB_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZYB_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZYB_APP_ID}.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZYB_APP_ID}.mime.xml
        DESTINATION share/mime/packages RENAME ${ZYB_APP_ID}.xml)
install(FILES ${ZYB_MAN_PAGES} DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION share/doc/zyb)

# --------------------------------------------------------------------- Debian package

set(ZYB_PACKAGE_MAINTAINER "ZYB maintainers <maintainers@zyb.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zyb)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGE_CONTACT "${ZYB_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZYB_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not seen by dpkg-shlibdeps: the window system plugins, the SVG
# icon loader and the icon theme the commands' icons come from.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, adwaita-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "manage paperless recorders: record, download, view")
# CPack puts the summary first and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ZYB talks to paperless recorders over serial lines (Modbus RTU) and TCP
(Modbus TCP). It records their live values into record files (.NHD),
downloads the history files they keep, and shows recordings as trend
curves, a data list, digital tiles and bar graphs, with find and replace,
merge and printing, in Chinese or English.

The package also holds zybtool, the command-line tool for record files and
recorders, and zybsim, a recorder simulator.")
include(CPack)
