# SPDX-License-Identifier: GPL-3.0-or-later
# Runs when CPack has installed the files into its staging directory and
# before it packs them. For the Debian package it adds Debian's copyright
# file and changelog.gz and compresses the man pages and the changelog, as
# Debian policy asks; the licence is then the copyright file's pointer to
# /usr/share/common-licenses/GPL-3, not a second copy.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/${CPACK_KORVANE_DOCDIR}")
  message(FATAL_ERROR "no ${CPACK_KORVANE_DOCDIR} in the staging directory ${root}")
endif()
set(doc "${root}/${CPACK_KORVANE_DOCDIR}")

file(COPY_FILE "${CPACK_KORVANE_DEBIAN_DIR}/copyright" "${doc}/copyright")
file(REMOVE "${doc}/LICENSE")
file(COPY_FILE "${CPACK_KORVANE_DEBIAN_DIR}/changelog" "${doc}/changelog")

file(GLOB_RECURSE man_pages "${root}/${CPACK_KORVANE_MANDIR}/*.6")
foreach(file IN LISTS man_pages ITEMS "${doc}/changelog")
  execute_process(COMMAND gzip -9n "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endforeach()
