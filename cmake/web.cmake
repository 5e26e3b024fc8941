# SPDX-License-Identifier: GPL-3.0-or-later
# korvane for the browser: the game's rooms on the browser's platform room
# (src/web), linked to WebAssembly by Emscripten, and the page around it.
# Everything the page needs lands in site/ of the build directory, a folder
# of static files that any web server can serve:
#
#   index.html, page.css, *.js      the page (src/web/site)
#   korvane.js, korvane.wasm        the game
#   korvane.webmanifest, korvane.svg  the page as an app to install
#   sw.js                           the service worker that keeps the site
#                                   for play without a network
#   xterm.js, xterm.css             the terminal (npm's @xterm/xterm, see package.json)
#   DejaVuSansMono.woff2            the font cut to the glyphs of code page 437,
#                                   with its licence (fonts-dejavu-core; cut
#                                   by fonttools' pyftsubset)

set(KORVANE_XTERM_DIR "${CMAKE_SOURCE_DIR}/node_modules/@xterm/xterm" CACHE PATH
  "The npm package @xterm/xterm (npm ci in the source directory puts it there)")
set(KORVANE_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf" CACHE FILEPATH
  "The terminal's font, with the glyphs of code page 437 (Debian: fonts-dejavu-core)")
set(KORVANE_WEB_FONT_LICENCE "/usr/share/doc/fonts-dejavu-core/copyright" CACHE FILEPATH
  "The licence of the terminal's font")
foreach(needed "${KORVANE_XTERM_DIR}/lib/xterm.js" "${KORVANE_XTERM_DIR}/css/xterm.css"
        "${KORVANE_WEB_FONT}" "${KORVANE_WEB_FONT_LICENCE}")
  if(NOT EXISTS "${needed}")
    message(FATAL_ERROR "${needed} is missing: run npm ci in ${CMAKE_SOURCE_DIR} and install fonts-dejavu-core")
  endif()
endforeach()
find_program(KORVANE_PYFTSUBSET pyftsubset)
find_program(KORVANE_NODE node)
if(NOT KORVANE_PYFTSUBSET OR NOT KORVANE_NODE)
  message(FATAL_ERROR "pyftsubset and node are needed: install fonttools, python3-brotli and nodejs")
endif()

korvane_room(korvane_web SOURCES src/web/*.cpp LINKS korvane_core)

set(KORVANE_SITE_DIR "${CMAKE_BINARY_DIR}/site")
add_executable(korvane src/program/web_main.cpp)
target_link_libraries(korvane PRIVATE korvane_program korvane_web)
target_compile_options(korvane PRIVATE ${KORVANE_WARNINGS})
set_target_properties(korvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KORVANE_SITE_DIR}")
# The game's blocking key reads and pauses wait on the page's promises
# (Asyncify); its stack while it waits is kept in a buffer of this size.
target_link_options(korvane PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_korvane_judge_save,_korvane_game_unsaved"
  "-sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,UTF8ToString"
  --closure=0)
# Debian's Emscripten runs its JavaScript tools with the node on the PATH,
# which need not look in Debian's folder of node modules.
set_target_properties(korvane PROPERTIES CXX_LINKER_LAUNCHER
  "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

set(KORVANE_SITE_FILES
  "${CMAKE_SOURCE_DIR}/src/web/site/index.html"
  "${CMAKE_SOURCE_DIR}/src/web/site/page.js"
  "${CMAKE_SOURCE_DIR}/src/web/site/controls.js"
  "${CMAKE_SOURCE_DIR}/src/web/site/storage.js"
  "${CMAKE_SOURCE_DIR}/src/web/site/tabs.js"
  "${CMAKE_SOURCE_DIR}/src/web/site/touch_keys.js"
  "${CMAKE_SOURCE_DIR}/src/web/site/reading.js"
  "${CMAKE_SOURCE_DIR}/src/web/site/korvane.webmanifest"
  "${CMAKE_SOURCE_DIR}/data/korvane.svg"
  "${CMAKE_SOURCE_DIR}/src/web/site/page.css"
  "${KORVANE_XTERM_DIR}/lib/xterm.js"
  "${KORVANE_XTERM_DIR}/css/xterm.css")
set(site_outputs "")
foreach(file IN LISTS KORVANE_SITE_FILES)
  get_filename_component(name "${file}" NAME)
  list(APPEND site_outputs "${KORVANE_SITE_DIR}/${name}")
  add_custom_command(OUTPUT "${KORVANE_SITE_DIR}/${name}"
    COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${KORVANE_SITE_DIR}/${name}"
    DEPENDS "${file}" VERBATIM)
endforeach()
foreach(licence IN ITEMS "${KORVANE_XTERM_DIR}/LICENSE|xterm-LICENSE.txt"
                         "${KORVANE_WEB_FONT_LICENCE}|DejaVuSansMono-LICENSE.txt")
  string(REPLACE "|" ";" pair "${licence}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  list(APPEND site_outputs "${KORVANE_SITE_DIR}/${to}")
  add_custom_command(OUTPUT "${KORVANE_SITE_DIR}/${to}"
    COMMAND ${CMAKE_COMMAND} -E copy "${from}" "${KORVANE_SITE_DIR}/${to}"
    DEPENDS "${from}" VERBATIM)
endforeach()
# The font cut to the glyphs the game can show: the game's own table of code
# page 437, printed by a small program of the build run under node.
add_executable(cp437_glyphs tools/cp437_glyphs.cpp)
target_link_libraries(cp437_glyphs PRIVATE korvane_core)
target_compile_options(cp437_glyphs PRIVATE ${KORVANE_WARNINGS})
# One file, the WebAssembly inside: the node of the build reads no second one.
target_link_options(cp437_glyphs PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)
set_target_properties(cp437_glyphs PROPERTIES CXX_LINKER_LAUNCHER
  "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/cp437-glyphs.txt"
  COMMAND sh -c "\"$0\" \"$1\" > \"$2\"" "${KORVANE_NODE}" "$<TARGET_FILE:cp437_glyphs>"
    "${CMAKE_BINARY_DIR}/cp437-glyphs.txt"
  DEPENDS cp437_glyphs VERBATIM)
list(APPEND site_outputs "${KORVANE_SITE_DIR}/DejaVuSansMono.woff2")
add_custom_command(OUTPUT "${KORVANE_SITE_DIR}/DejaVuSansMono.woff2"
  COMMAND "${KORVANE_PYFTSUBSET}" "${KORVANE_WEB_FONT}"
    "--text-file=${CMAKE_BINARY_DIR}/cp437-glyphs.txt" --flavor=woff2
    "--output-file=${KORVANE_SITE_DIR}/DejaVuSansMono.woff2"
  DEPENDS "${KORVANE_WEB_FONT}" "${CMAKE_BINARY_DIR}/cp437-glyphs.txt" VERBATIM)
# The service worker, named by the build: written once every other file of
# the site is there.
set(site_names korvane.js korvane.wasm)
foreach(output IN LISTS site_outputs)
  get_filename_component(name "${output}" NAME)
  list(APPEND site_names "${name}")
endforeach()
list(SORT site_names)
string(REPLACE ";" "|" site_names_argument "${site_names}")
add_custom_command(OUTPUT "${KORVANE_SITE_DIR}/sw.js"
  COMMAND ${CMAKE_COMMAND} "-DSITE=${KORVANE_SITE_DIR}" "-DFILES=${site_names_argument}"
    "-DTEMPLATE=${CMAKE_SOURCE_DIR}/src/web/site/sw.js.in" "-DOUTPUT=${KORVANE_SITE_DIR}/sw.js"
    -P "${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake"
  DEPENDS ${site_outputs} korvane "${CMAKE_SOURCE_DIR}/src/web/site/sw.js.in"
    "${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake"
  VERBATIM)
list(APPEND site_outputs "${KORVANE_SITE_DIR}/sw.js")
add_custom_target(korvane_site ALL DEPENDS ${site_outputs})
