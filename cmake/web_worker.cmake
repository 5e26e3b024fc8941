# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the page's service worker (sw.js) from its template: the list of
# the site's files, and the build's name, made of the files' own hashes, so
# that a site with any file changed has a cache of its own.
#
#   cmake -DSITE=DIR -DFILES=a|b|... -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -P web_worker.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(hashes "")
set(quoted "'./'")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND hashes "${name}:${hash}\n")
  string(APPEND quoted ", '${name}'")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 16 KORVANE_SITE_BUILD)
set(KORVANE_SITE_FILES "${quoted}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
