# SPDX-License-Identifier: GPL-3.0-or-later
# korvane for the browser: the game's rooms on the browser's platform room
# (src/web), linked to WebAssembly by Emscripten, and the page around it.
# Everything the page needs lands in site/ of the build directory, a folder
# of static files that any web server can serve:
#
#   index.html, page.css, *.js      the page (src/web/site)
#   korvane.js, korvane.wasm        the game
#   xterm.js, xterm.css             the terminal (npm's @xterm/xterm, see package.json)
#   DejaVuSansMono.ttf              the font, with its licence (fonts-dejavu-core)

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
  "${CMAKE_SOURCE_DIR}/src/web/site/page.css"
  "${KORVANE_XTERM_DIR}/lib/xterm.js"
  "${KORVANE_XTERM_DIR}/css/xterm.css"
  "${KORVANE_WEB_FONT}")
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
add_custom_target(korvane_site ALL DEPENDS ${site_outputs})
