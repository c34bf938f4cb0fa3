# What `cmake --install` puts where, and the Debian package that CPack builds
# from the same rules.
include(GNUInstallDirs)

set(ZELLOMIR_APP_ID org.quorvane.Zellomir)
set(ZELLOMIR_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ZELLOMIR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zellomir)

install(TARGETS zellomir-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

set(CPACK_GENERATOR DEB)
# The description holds quotes; without this they would break the generated CPack config.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME zellomir)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quorvane developers <maintainers@quorvane.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
