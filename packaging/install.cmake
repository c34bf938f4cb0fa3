# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where, and the Debian package that CPack builds
# from the same rules.
include(GNUInstallDirs)

set(ZELLOMIR_APP_ID org.quorvane.Zellomir)
set(ZELLOMIR_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ZELLOMIR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zellomir)

install(TARGETS zellomir-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# A shipped binary carries no compiler notes (.comment); stripping keeps them.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  foreach(program zellomir-cli zellomir)
    if(TARGET ${program})
      add_custom_command(TARGET ${program} POST_BUILD
                         COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${program}>)
    endif()
  endforeach()
endif()
set(ZELLOMIR_MAN_PAGES zellomir-cli.1)

if(ZELLOMIR_GUI)
  install(TARGETS zellomir RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND ZELLOMIR_MAN_PAGES zellomir.1)

  install(FILES ${ZELLOMIR_PACKAGING_DIR}/${ZELLOMIR_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ZELLOMIR_PACKAGING_DIR}/${ZELLOMIR_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${ZELLOMIR_PACKAGING_DIR}/${ZELLOMIR_APP_ID}.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

  # The icon theme looks icons up by the application id.
  set(iconDir ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons)
  install(FILES ${iconDir}/zellomir.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${ZELLOMIR_APP_ID}.svg)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${iconDir}/zellomir-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZELLOMIR_APP_ID}.png)
  endforeach()

  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/user-guide.md DESTINATION ${ZELLOMIR_DOC_DIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/docs/images DESTINATION ${ZELLOMIR_DOC_DIR}
          FILES_MATCHING PATTERN "*.png")
endif()

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/cli.md DESTINATION ${ZELLOMIR_DOC_DIR})
# Debian's place for the licence and the history: the copyright file as it stands, the
# changelog compressed (a native package's changelog.gz).
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright DESTINATION ${ZELLOMIR_DOC_DIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/examples/spellist.qvl DESTINATION ${ZELLOMIR_DOC_DIR}/examples)

# Manual pages go compressed, as Debian keeps them.
find_program(ZELLOMIR_GZIP gzip REQUIRED)
set(compressedPages)
foreach(page IN LISTS ZELLOMIR_MAN_PAGES)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E copy ${ZELLOMIR_PACKAGING_DIR}/${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
                     COMMAND ${ZELLOMIR_GZIP} -9 -n -f ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
                     DEPENDS ${ZELLOMIR_PACKAGING_DIR}/${page}
                     VERBATIM)
  list(APPEND compressedPages ${compressed})
endforeach()
add_custom_target(zellomir_man_pages ALL DEPENDS ${compressedPages})
install(FILES ${compressedPages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(compressedChangelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${compressedChangelog}
                   COMMAND ${ZELLOMIR_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog > ${compressedChangelog}
                   DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog)
add_custom_target(zellomir_changelog ALL DEPENDS ${compressedChangelog})
install(FILES ${compressedChangelog} DESTINATION ${ZELLOMIR_DOC_DIR})

set(CPACK_GENERATOR DEB)
# The description holds quotes; without this they would break the generated CPack config.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME zellomir)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Written in lines of Debian's width: CPack keeps the line breaks and does not wrap.
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvane keeps a spell list, loaded from a plain-text spell source file
(.qvl), in which every spell has a name, a source book, a spell type, a level
from 1 to 10 and an optional page. For each level switched on it draws the
chosen number of spells at random, only from the selected books and spell
types; spells marked \"!\" always appear and spells marked \"#\" are never
drawn. The results can be edited, printed and saved as Rich Text Format
(.qvn), and the Spell List Editor changes the list itself.

The package holds the desktop program zellomir, the command-line tool
zellomir-cli, which checks, rewrites and draws from spell source files in
scripts, and a sample spell list.")
set(CPACK_DEBIAN_PACKAGE_NAME zellomir)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quorvane developers <developers@quorvane.org>")
# A tool for game masters rather than a game to play: the binaries stay in /usr/bin, where
# the desktop entry, the manual pages and users' scripts look for them.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (standard buttons and dialogs) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_STRIP_FILES ON)
include(CPack)
