# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` (or TGZ) packs what `cmake --install` installs, under /usr.
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR "korvane developers")
set(KORVANE_MAINTAINER "korvane developers <korvane-devel@example.org>" CACHE STRING
  "Maintainer of the packages, \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${KORVANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based space strategy game in German for the text terminal")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR TGZ)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

# The Debian package: section games, the libraries it needs found from the
# programs themselves, the description in English and in German.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_LICENSE GPL-3.0-or-later)
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "One to nine players share one keyboard and take their turns one after\n"
  "another, or play by mail with a printout of every year and the save file\n"
  "sent on. They send fleets between up to 96 planet systems, fight space\n"
  "battles ship by ship, and face random events, the old empire Ming and the\n"
  "pirates. The game needs a terminal of 80 x 25 characters. dtaconv converts\n"
  "its save file between machines of different byte order; prnconv turns the\n"
  "printer file into PDF or plain text to be mailed, and the save into an\n"
  "order sheet for every player.\n"
  "\n"
  "Ein rundenbasiertes Weltraum-Strategiespiel auf Deutsch für das\n"
  "Textterminal. Eine bis neun Personen teilen sich eine Tastatur und ziehen\n"
  "nacheinander, oder sie spielen per Post mit dem Ausdruck jedes Jahres und\n"
  "der Spieldatei. Sie schicken Flotten zwischen bis zu 96 Planetensystemen,\n"
  "schlagen Raumschlachten Schiff um Schiff und bekommen es mit zufälligen\n"
  "Ereignissen, dem alten Reich Ming und den Piraten zu tun. Das Spiel\n"
  "braucht ein Terminal von 80 x 25 Zeichen. dtaconv wandelt seine\n"
  "Spieldatei zwischen Rechnern verschiedener Byte-Reihenfolge um; prnconv\n"
  "macht aus der Druckdatei ein PDF oder einfachen Text zum Verschicken und\n"
  "aus der Spieldatei einen Befehlsbogen für jeden Spieler.")
# prnconv draws its pages in DejaVu Sans Mono, which fontconfig must find at
# run time; the libraries come from the programs themselves.
if(KORVANE_PRNCONV)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()

# The release date in the form of a Debian changelog, "Sun, 20 Dec 2026 00:00:00 +0000".
string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" date_parts "${KORVANE_RELEASE_DATE}")
set(year ${CMAKE_MATCH_1})
set(month ${CMAKE_MATCH_2})
set(day ${CMAKE_MATCH_3})
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR month_index "${month} - 1")
list(GET month_offsets ${month_index} month_offset)
set(weekday_year ${year})
if(month LESS 3)
  math(EXPR weekday_year "${year} - 1")
endif()
math(EXPR weekday_index
  "(${weekday_year} + ${weekday_year} / 4 - ${weekday_year} / 100 + ${weekday_year} / 400 + ${month_offset} + ${day}) % 7")
set(weekdays Sun Mon Tue Wed Thu Fri Sat)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET weekdays ${weekday_index} weekday)
list(GET months ${month_index} month_name)
set(KORVANE_RELEASE_DATE_RFC2822 "${weekday}, ${day} ${month_name} ${year} 00:00:00 +0000")

# Debian's own files in the package's doc directory, made when the package
# is packed: the copyright file (which points to the GPL in
# /usr/share/common-licenses instead of a second copy of it) and the
# changelog.gz of a native package; man pages and changelog compressed.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/copyright.in
  ${CMAKE_BINARY_DIR}/packaging/debian/copyright @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog.in
  ${CMAKE_BINARY_DIR}/packaging/debian/changelog @ONLY)
set(CPACK_KORVANE_DEBIAN_DIR ${CMAKE_BINARY_DIR}/packaging/debian)
set(CPACK_KORVANE_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_KORVANE_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/prepare.cmake)

include(CPack)
