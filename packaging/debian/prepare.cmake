# SPDX-License-Identifier: GPL-3.0-or-later
# Runs when CPack has installed the files into its staging directory and
# before it packs them. For the Debian package it adds the source package's
# copyright file, changelog, doc-base entry and lintian overrides, makes CHANGELOG.md the
# upstream changelog and compresses the man pages, the changelogs and the
# longer documents, as Debian policy asks; the licence is then the copyright
# file's pointer to /usr/share/common-licenses/GPL-3, not a second copy.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/${CPACK_KORVANE_DOCDIR}")
  message(FATAL_ERROR "no ${CPACK_KORVANE_DOCDIR} in the staging directory ${root}")
endif()
set(doc "${root}/${CPACK_KORVANE_DOCDIR}")

file(COPY_FILE "${CPACK_KORVANE_SOURCE_DIR}/debian/copyright" "${doc}/copyright")
file(REMOVE "${doc}/LICENSE")
file(RENAME "${doc}/CHANGELOG.md" "${doc}/changelog")
file(COPY_FILE "${CPACK_KORVANE_SOURCE_DIR}/debian/changelog" "${doc}/changelog.Debian")
file(MAKE_DIRECTORY "${root}/share/lintian/overrides" "${root}/share/doc-base")
file(COPY_FILE "${CPACK_KORVANE_SOURCE_DIR}/debian/korvane.doc-base" "${root}/share/doc-base/korvane")
file(COPY_FILE "${CPACK_KORVANE_SOURCE_DIR}/debian/korvane.lintian-overrides" "${root}/share/lintian/overrides/korvane")

file(GLOB_RECURSE man_pages "${root}/${CPACK_KORVANE_MANDIR}/*.6")
foreach(file IN LISTS man_pages ITEMS "${doc}/changelog" "${doc}/changelog.Debian" "${doc}/anleitung.md" "${doc}/README.md")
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
