# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where. The programs go to the games directory,
# as Debian keeps games (/usr/games under the prefix /usr); the man pages to
# section 6, in English and in German (prnconv's too: it is installed with
# the game and serves only its files); the player's documentation, with the
# guide also as a page to read in a browser, to the package's doc directory;
# the desktop entry, the icon and the AppStream metainfo to where desktops
# and software centres look for them. The Debian source package and CPack
# both package exactly this, in two parts as the two Debian packages: the
# component korvane (the game and dtaconv, with the documentation and the
# desktop files) and the component prnconv (prnconv and its man pages).
# A string rather than a path: CMake would turn a relative path given with
# -D into an absolute one below the directory it was called from.
set(KORVANE_INSTALL_GAMESDIR "games" CACHE STRING
  "Directory of the programs, relative to the prefix (games: /usr/games under /usr)")

if(KORVANE_PROGRAMS)
  install(TARGETS korvane dtaconv RUNTIME DESTINATION ${KORVANE_INSTALL_GAMESDIR} COMPONENT korvane)
  if(KORVANE_PRNCONV)
    install(TARGETS prnconv RUNTIME DESTINATION ${KORVANE_INSTALL_GAMESDIR} COMPONENT prnconv)
  endif()
endif()

# Every version has its entry in CHANGELOG.md, "## [VERSION] - YYYY-MM-DD";
# its date is the release date that the man pages and the package show.
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md release_line
  REGEX "^## \\[${version_pattern}\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(NOT release_line)
  message(FATAL_ERROR "CHANGELOG.md has no entry \"## [${PROJECT_VERSION}] - YYYY-MM-DD\" for this version")
endif()
string(REGEX REPLACE ".* - " "" KORVANE_RELEASE_DATE "${release_line}")
set(KORVANE_DOCDIR ${CMAKE_INSTALL_FULL_DOCDIR})

# The man pages carry the version and its date.
foreach(language en de)
  if(language STREQUAL "en")
    set(man_source man)
    set(man_destination ${CMAKE_INSTALL_MANDIR}/man6)
  else()
    set(man_source man/${language})
    set(man_destination ${CMAKE_INSTALL_MANDIR}/${language}/man6)
  endif()
  # prnconv's page is made in every build, so that it is checked like the
  # others, and installed where prnconv is.
  foreach(page korvane dtaconv prnconv)
    configure_file(${man_source}/${page}.6.in ${CMAKE_BINARY_DIR}/${man_source}/${page}.6 @ONLY)
    if(page STREQUAL "prnconv" AND NOT (KORVANE_PROGRAMS AND KORVANE_PRNCONV))
      continue()
    endif()
    set(component korvane)
    if(page STREQUAL "prnconv")
      set(component prnconv)
    endif()
    install(FILES ${CMAKE_BINARY_DIR}/${man_source}/${page}.6 DESTINATION ${man_destination} COMPONENT ${component})
  endforeach()
endforeach()

install(FILES docs/anleitung.md README.md CHANGELOG.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT korvane)

# The guide as HTML, converted at build time with cmark-gfm and its table
# extension (plain CommonMark would leave the guide's tables as text).
option(KORVANE_GUIDE_HTML "Convert the player's guide to HTML (needs cmark-gfm)" ON)
if(KORVANE_GUIDE_HTML)
  find_program(KORVANE_CMARK_GFM cmark-gfm)
  if(NOT KORVANE_CMARK_GFM)
    message(FATAL_ERROR "cmark-gfm is needed to convert the guide to HTML; "
      "install it (Debian: cmark-gfm) or configure with -DKORVANE_GUIDE_HTML=OFF")
  endif()
  set(KORVANE_GUIDE_HTML_FILE ${CMAKE_BINARY_DIR}/docs/anleitung.html)
  add_custom_command(OUTPUT ${KORVANE_GUIDE_HTML_FILE}
    COMMAND ${CMAKE_COMMAND} -DCMARK_GFM=${KORVANE_CMARK_GFM}
      -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/docs/anleitung.md -DOUTPUT=${KORVANE_GUIDE_HTML_FILE}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/guide_html.cmake
    DEPENDS docs/anleitung.md cmake/guide_html.cmake
    COMMENT "Converting the player's guide to HTML")
  add_custom_target(guide_html ALL DEPENDS ${KORVANE_GUIDE_HTML_FILE})
  install(FILES ${KORVANE_GUIDE_HTML_FILE} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT korvane)
endif()

# The desktop entry starts the game in a terminal; the metainfo lists every
# release of CHANGELOG.md ("## [VERSION] - YYYY-MM-DD"), newest first.
set(KORVANE_APP_ID org.example.korvane)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md release_lines
  REGEX "^## \\[[0-9.]+\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
set(KORVANE_METAINFO_RELEASES "")
foreach(line IN LISTS release_lines)
  string(REGEX REPLACE "^## \\[([0-9.]+)\\] - (.*)$" "    <release version=\"\\1\" date=\"\\2\"/>" release "${line}")
  if(KORVANE_METAINFO_RELEASES)
    string(APPEND KORVANE_METAINFO_RELEASES "\n")
  endif()
  string(APPEND KORVANE_METAINFO_RELEASES "${release}")
endforeach()
configure_file(data/${KORVANE_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/data/${KORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES data/${KORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT korvane)
install(FILES ${CMAKE_BINARY_DIR}/data/${KORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT korvane)
install(FILES data/korvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT korvane)
