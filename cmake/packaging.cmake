# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` (or TGZ) packs what `cmake --install` installs, under /usr.
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR "korvane developers")
set(KORVANE_MAINTAINER "korvane developers <korvane-devel@example.org>" CACHE STRING
  "Maintainer of the packages, \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${KORVANE_MAINTAINER}")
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
# prnconv draws its pages in the DejaVu monospaced font.
if(TARGET prnconv)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
endif()
set(CPACK_DEBIAN_PACKAGE_LICENSE GPL-3.0-or-later)
# The description is the one of the source package's debian/control.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/debian/control control_lines)
set(in_description FALSE)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "")
foreach(line IN LISTS control_lines)
  if(line MATCHES "^Description: (.*)$")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_MATCH_1}")
    set(in_description TRUE)
  elseif(in_description AND line MATCHES "^ (.*)$")
    set(text "${CMAKE_MATCH_1}")
    if(text STREQUAL ".")
      set(text "")
    endif()
    if(CPACK_DEBIAN_PACKAGE_DESCRIPTION)
      string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION "\n")
    endif()
    string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION "${text}")
  else()
    set(in_description FALSE)
  endif()
endforeach()
if(NOT CPACK_DEBIAN_PACKAGE_DESCRIPTION)
  message(FATAL_ERROR "debian/control has no description")
endif()

# The Debian package has the version and the Debian revision of the source
# package's changelog, and Debian's own files in the package's doc directory,
# made when the package is packed: the source package's copyright file
# (which points to the GPL in /usr/share/common-licenses instead of a second
# copy of it), its changelog as changelog.Debian.gz and CHANGELOG.md as the
# upstream changelog.gz; man pages compressed.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog debian_version_line LIMIT_COUNT 1)
if(NOT debian_version_line MATCHES "^korvane \\(${version_pattern}-([0-9]+)\\) ")
  message(FATAL_ERROR "debian/changelog is not at version ${PROJECT_VERSION}: ${debian_version_line}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_1})
set(CPACK_KORVANE_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
set(CPACK_KORVANE_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_KORVANE_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_KORVANE_GAMESDIR ${KORVANE_INSTALL_GAMESDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/prepare.cmake)

include(CPack)
