# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where. The programs go to the games directory,
# as Debian keeps games (/usr/games under the prefix /usr); the man pages to
# section 6, in English and in German (prnconv's too: it is installed with
# the game and serves only its files); the player's documentation to the
# package's doc directory.
set(KORVANE_INSTALL_GAMESDIR "games" CACHE PATH
  "Directory of korvane, dtaconv and prnconv, relative to the prefix (games: /usr/games under /usr)")

if(KORVANE_PROGRAMS)
  install(TARGETS korvane dtaconv RUNTIME DESTINATION ${KORVANE_INSTALL_GAMESDIR})
  if(KORVANE_PRNCONV)
    install(TARGETS prnconv RUNTIME DESTINATION ${KORVANE_INSTALL_GAMESDIR})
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
    install(FILES ${CMAKE_BINARY_DIR}/${man_source}/${page}.6 DESTINATION ${man_destination})
  endforeach()
endforeach()

install(FILES docs/anleitung.md README.md CHANGELOG.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
