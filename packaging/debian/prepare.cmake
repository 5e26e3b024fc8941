# SPDX-License-Identifier: GPL-3.0-or-later
# Runs when CPack has installed the files into its staging directory, one
# folder a component, and before it packs them. For each Debian package it
# adds what debhelper adds to the source package's: in the package's doc
# directory the copyright file, the changelog and CHANGELOG.md as the
# upstream changelog, the lintian overrides, for the game the doc-base
# entry; it compresses the man pages, the changelogs and the longer
# documents, as Debian policy asks. The licence is then the copyright
# file's pointer to /usr/share/common-licenses/GPL-3, not a second copy.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(source "${CPACK_KORVANE_SOURCE_DIR}")

# Debian's files of PACKAGE in the staging root ROOT (its /usr).
function(korvane_debian_files root package)
  set(doc "${root}/share/doc/${package}")
  file(MAKE_DIRECTORY "${doc}" "${root}/share/lintian/overrides")
  file(COPY_FILE "${source}/debian/copyright" "${doc}/copyright")
  file(COPY_FILE "${source}/debian/changelog" "${doc}/changelog.Debian")
  file(COPY_FILE "${source}/CHANGELOG.md" "${doc}/changelog")
  file(REMOVE "${doc}/LICENSE" "${doc}/CHANGELOG.md")
  file(COPY_FILE "${source}/debian/${package}.lintian-overrides" "${root}/share/lintian/overrides/${package}")
  if(EXISTS "${source}/debian/${package}.doc-base")
    file(MAKE_DIRECTORY "${root}/share/doc-base")
    file(COPY_FILE "${source}/debian/${package}.doc-base" "${root}/share/doc-base/${package}.${package}")
  endif()

  file(GLOB_RECURSE man_pages "${root}/${CPACK_KORVANE_MANDIR}/*.6")
  file(GLOB long_documents "${doc}/anleitung.md" "${doc}/README.md")
  foreach(file IN LISTS man_pages long_documents ITEMS "${doc}/changelog" "${doc}/changelog.Debian")
    execute_process(COMMAND gzip -9n "${file}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip failed on ${file}")
    endif()
  endforeach()

  # CPack strips the programs of their symbols; as dh_strip does, the
  # compiler's notes go too.
  file(GLOB programs "${root}/${CPACK_KORVANE_GAMESDIR}/*")
  foreach(program IN LISTS programs)
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip failed on ${program}")
    endif()
  endforeach()
endfunction()

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} COMPONENT)
  set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX}")
  if(NOT IS_DIRECTORY "${root}")
    message(FATAL_ERROR "no component ${component} in the staging directory ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  endif()
  korvane_debian_files("${root}" "${CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME}")
endforeach()
