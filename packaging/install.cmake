# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where, and the two Debian packages that CPack builds
# from the same rules.
include(GNUInstallDirs)

set(ZELLOMIR_APP_ID org.quorvane.Zellomir)
set(ZELLOMIR_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
# Two packages: zellomir-cli, the tool without Qt, and zellomir, the window. Each has its
# own documentation folder, as Debian keeps them.
set(ZELLOMIR_CLI_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zellomir-cli)
set(ZELLOMIR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zellomir)
set(ZELLOMIR_COMPONENTS cli)

install(TARGETS zellomir-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)

# A shipped binary carries no compiler notes (.comment); stripping keeps them.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  foreach(program zellomir-cli zellomir)
    if(TARGET ${program})
      add_custom_command(TARGET ${program} POST_BUILD
                         COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${program}>)
    endif()
  endforeach()
endif()

# Manual pages go compressed, as Debian keeps them.
find_program(ZELLOMIR_GZIP gzip REQUIRED)
function(zellomir_install_man_page page component)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E copy ${ZELLOMIR_PACKAGING_DIR}/${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
                     COMMAND ${ZELLOMIR_GZIP} -9 -n -f ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
                     DEPENDS ${ZELLOMIR_PACKAGING_DIR}/${page}
                     VERBATIM)
  add_custom_target(zellomir_man_page_${component} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()

set(compressedChangelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${compressedChangelog}
                   COMMAND ${ZELLOMIR_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog > ${compressedChangelog}
                   DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog)
add_custom_target(zellomir_changelog ALL DEPENDS ${compressedChangelog})

# What each package's documentation folder holds besides its own guide: Debian's place for
# the licence and the history (the copyright file as it stands, the changelog compressed, as a
# native package's changelog.gz), and the sample list that the guides and man pages use.
function(zellomir_install_package_docs folder component)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright ${compressedChangelog} DESTINATION ${folder}
          COMPONENT ${component})
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/examples/spellist.qvl DESTINATION ${folder}/examples
          COMPONENT ${component})
endfunction()

zellomir_install_man_page(zellomir-cli.1 cli)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/cli.md DESTINATION ${ZELLOMIR_CLI_DOC_DIR} COMPONENT cli)
zellomir_install_package_docs(${ZELLOMIR_CLI_DOC_DIR} cli)

if(ZELLOMIR_GUI)
  list(APPEND ZELLOMIR_COMPONENTS gui)
  install(TARGETS zellomir RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT gui)
  zellomir_install_man_page(zellomir.1 gui)

  install(FILES ${ZELLOMIR_PACKAGING_DIR}/${ZELLOMIR_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT gui)
  install(FILES ${ZELLOMIR_PACKAGING_DIR}/${ZELLOMIR_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT gui)
  install(FILES ${ZELLOMIR_PACKAGING_DIR}/${ZELLOMIR_APP_ID}.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages COMPONENT gui)

  # The icon theme looks icons up by the application id.
  set(iconDir ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons)
  install(FILES ${iconDir}/zellomir.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${ZELLOMIR_APP_ID}.svg COMPONENT gui)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${iconDir}/zellomir-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZELLOMIR_APP_ID}.png COMPONENT gui)
  endforeach()

  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/user-guide.md DESTINATION ${ZELLOMIR_DOC_DIR} COMPONENT gui)
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/docs/images DESTINATION ${ZELLOMIR_DOC_DIR}
          COMPONENT gui FILES_MATCHING PATTERN "*.png")
  zellomir_install_package_docs(${ZELLOMIR_DOC_DIR} gui)
endif()

set(CPACK_GENERATOR DEB)
# The descriptions hold quotes; without this they would break the generated CPack config.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME zellomir)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
# Each package's description begins with its own summary line; an empty common summary keeps
# CPack from putting the project's in front of both.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${ZELLOMIR_COMPONENTS})
set(CPACK_DEBIAN_CLI_PACKAGE_NAME zellomir-cli)
set(CPACK_DEBIAN_GUI_PACKAGE_NAME zellomir)
# Written in lines of Debian's width, as debian/control has them: CPack keeps the line breaks
# and does not wrap.
set(CPACK_DEBIAN_CLI_DESCRIPTION
    "Check, rewrite and draw from Quorvane spell lists without a window
zellomir-cli loads a Quorvane spell source file (.qvl), a plain-text spell
list in which every spell has a name, a source book, a spell type, a level
from 1 to 10 and an optional page, exactly as the desktop program does. It
checks which lines loading ignores, rewrites the list as the program saves
it, imports spell data from CSV and JSON, draws random spells per level from
chosen sources and types, and writes the draw as the program's report, as a
results document (.qvn), or as Markdown, JSON or CSV; it also prints the text
of a results document.

It needs no display and no Qt. The package holds the tool, its manual page,
its guide and a sample spell list.")
set(CPACK_DEBIAN_GUI_DESCRIPTION
    "Random spell lists for level-based role-playing games
Quorvane keeps a spell list, loaded from a plain-text spell source file
(.qvl), in which every spell has a name, a source book, a spell type, a level
from 1 to 10 and an optional page. For each level switched on it draws the
chosen number of spells at random, only from the selected books and spell
types; spells marked \"!\" always appear and spells marked \"#\" are never
drawn. The results can be edited, printed and saved as Rich Text Format
(.qvn), and the Spell List Editor changes the list itself.

The package holds the desktop program zellomir, its user guide and a sample
spell list; the command-line tool is in zellomir-cli.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quorvane developers <developers@quorvane.org>")
# A tool for game masters rather than a game to play: the binaries stay in /usr/bin, where
# the desktop entry, the manual pages and users' scripts look for them.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (standard buttons and dialogs) in the user's language. The window does not
# run the tool, so it only suggests it.
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_GUI_PACKAGE_SUGGESTS zellomir-cli)
set(CPACK_STRIP_FILES ON)
include(CPack)
