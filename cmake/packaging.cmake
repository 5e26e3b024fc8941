# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` (or TGZ) packs what `cmake --install` installs, under /usr.
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR "korvane developers")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR TGZ)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

# The Debian packages: the same two as the source package's, korvane (the
# game and dtaconv) and korvane-prnconv (prnconv with cairo), with the same
# files and the fields of debian/control, at a version just below the
# source package's (2.4-1~local1). Either is installed over the other
# without a file clash, and the archive's packages are the upgrade.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL korvane)
if(TARGET prnconv)
  list(APPEND CPACK_COMPONENTS_ALL prnconv)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_LICENSE GPL-3.0-or-later)

# korvane_control_field(VAR PARAGRAPH FIELD): the value of FIELD in the
# paragraph of debian/control that starts with the line PARAGRAPH
# ("Source: korvane", "Package: korvane-prnconv"), its further lines joined
# with newlines as they are (each begins with a blank); empty without it.
# The file is read as UTF-8, so that the German text keeps its umlauts.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/debian/control korvane_control_lines ENCODING UTF-8)
function(korvane_control_field out paragraph field)
  set(in_paragraph FALSE)
  set(in_field FALSE)
  set(value "")
  foreach(line IN LISTS korvane_control_lines)
    if(line MATCHES "^(Source|Package): ")
      set(in_paragraph FALSE)
      if(line STREQUAL paragraph)
        set(in_paragraph TRUE)
      endif()
    endif()
    if(in_paragraph AND line MATCHES "^${field}: (.*)$")
      set(value "${CMAKE_MATCH_1}")
      set(in_field TRUE)
    elseif(in_field AND line MATCHES "^ ")
      string(APPEND value "\n${line}")
    else()
      set(in_field FALSE)
    endif()
  endforeach()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A relation field of a binary package without debhelper's substitutions
# (${shlibs:Depends} and the like), which dpkg-shlibdeps stands in for.
function(korvane_control_relations out paragraph field)
  korvane_control_field(value "${paragraph}" ${field})
  string(REPLACE "\n" "" value "${value}")
  string(REPLACE "," ";" entries "${value}")
  set(kept "")
  foreach(entry IN LISTS entries)
    string(STRIP "${entry}" entry)
    if(entry AND NOT entry MATCHES "^\\$")
      list(APPEND kept "${entry}")
    endif()
  endforeach()
  list(JOIN kept ", " kept)
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

set(source_paragraph "Source: korvane")
korvane_control_field(control_maintainer "${source_paragraph}" Maintainer)
set(KORVANE_MAINTAINER "${control_maintainer}" CACHE STRING
  "Maintainer of the packages, \"Name <address>\" (debian/control's by default)")
set(CPACK_PACKAGE_CONTACT "${KORVANE_MAINTAINER}")
korvane_control_field(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${source_paragraph}" Homepage)

# Each component as its package of debian/control: name, section, priority,
# description (synopsis and long text as they are there), and the relations
# that are not found from the programs.
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} COMPONENT)
  set(package korvane)
  if(NOT component STREQUAL "korvane")
    set(package korvane-${component})
  endif()
  set(paragraph "Package: ${package}")
  set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME ${package})
  foreach(field Section Priority)
    string(TOUPPER ${field} FIELD)
    korvane_control_field(value "${paragraph}" ${field})
    if(NOT value)
      korvane_control_field(value "${source_paragraph}" ${field})
    endif()
    set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_${FIELD} "${value}")
  endforeach()
  korvane_control_field(description "${paragraph}" Description)
  if(NOT description)
    message(FATAL_ERROR "debian/control has no description of ${package}")
  endif()
  # CPack writes each line of the long text with a blank in front and an
  # empty line as " .", so it gets them without.
  string(REPLACE "\n .\n" "\n\n" description "${description}")
  string(REPLACE "\n " "\n" CPACK_DEBIAN_${COMPONENT}_DESCRIPTION "${description}")
  foreach(field Depends Suggests Enhances)
    string(TOUPPER ${field} FIELD)
    korvane_control_relations(CPACK_DEBIAN_${COMPONENT}_PACKAGE_${FIELD} "${paragraph}" ${field})
  endforeach()
endforeach()
# CPack would put its own synopsis (the project's description) in front.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")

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
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_1}~local1)
set(CPACK_KORVANE_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
set(CPACK_KORVANE_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_KORVANE_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_KORVANE_GAMESDIR ${KORVANE_INSTALL_GAMESDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/prepare.cmake)

include(CPack)
