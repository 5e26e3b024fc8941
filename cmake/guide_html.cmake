# SPDX-License-Identifier: GPL-3.0-or-later
# Turns the player's guide into a page to read in a browser, run as
#   cmake -DCMARK_GFM=... -DINPUT=anleitung.md -DOUTPUT=anleitung.html -P guide_html.cmake
#
# The marker lines around the generated tables and the screen captures
# ("<!-- erzeugt: NAME -->", "<!-- bildschirm: NAME -->", "<!-- ende: NAME -->")
# are only for the tools that keep the guide up to date: they are taken out
# before the conversion, so that nothing of them is left in the page.
# cmark-gfm converts with the table extension; the headings get the anchors
# that the guide's table of contents links to, made as the Markdown viewers
# of the source forges make them (lower case, punctuation dropped, blanks as
# hyphens), so that the same links work in the page and in the Markdown.
foreach(variable CMARK_GFM INPUT OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "guide_html.cmake needs -D${variable}=...")
  endif()
endforeach()

file(READ "${INPUT}" markdown)
string(REGEX REPLACE "(^|\n)<!-- (erzeugt|bildschirm|ende): [a-z0-9-]+ -->\n" "\\1" markdown "${markdown}")
string(REGEX REPLACE "(^|\n)<!-- (erzeugt|bildschirm|ende): [a-z0-9-]+ -->\n" "\\1" markdown "${markdown}")
if(markdown MATCHES "<!--")
  message(FATAL_ERROR "${INPUT} holds an HTML comment that is no marker of a generated block")
endif()
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
set(stripped "${OUTPUT}.md")
file(WRITE "${stripped}" "${markdown}")

execute_process(COMMAND "${CMARK_GFM}" --extension table --to html "${stripped}"
  OUTPUT_VARIABLE body RESULT_VARIABLE failed)
file(REMOVE "${stripped}")
if(failed)
  message(FATAL_ERROR "cmark-gfm failed on ${INPUT}: ${failed}")
endif()
if(body MATCHES "<!--")
  message(FATAL_ERROR "the converted guide still holds an HTML comment")
endif()

# The anchor of a heading from its text.
function(heading_anchor text result)
  string(REGEX REPLACE "<[^>]*>" "" anchor "${text}")
  foreach(pair "Ä;ä" "Ö;ö" "Ü;ü")
    list(GET pair 0 upper)
    list(GET pair 1 lower)
    string(REPLACE "${upper}" "${lower}" anchor "${anchor}")
  endforeach()
  string(TOLOWER "${anchor}" anchor)
  foreach(entity "&amp;" "&lt;" "&gt;" "&quot;")
    string(REPLACE "${entity}" "" anchor "${anchor}")
  endforeach()
  foreach(mark "–" "—" "„" "“" "”" "‚" "‘" "’" "…" "«" "»")
    string(REPLACE "${mark}" "" anchor "${anchor}")
  endforeach()
  string(REGEX REPLACE "[]!\"#$%&'()*+,./:;<=>?@[\\^`{|}~]" "" anchor "${anchor}")
  string(REPLACE " " "-" anchor "${anchor}")
  set(${result} "${anchor}" PARENT_SCOPE)
endfunction()

set(page "")
set(rest "${body}")
set(title "")
while(rest MATCHES "<h([1-6])>([^\n]*)</h[1-6]>")
  set(level "${CMAKE_MATCH_1}")
  set(text "${CMAKE_MATCH_2}")
  string(FIND "${rest}" "<h${level}>${text}</h${level}>" at)
  string(SUBSTRING "${rest}" 0 ${at} before)
  string(LENGTH "<h${level}>${text}</h${level}>" heading_length)
  math(EXPR after_at "${at} + ${heading_length}")
  string(SUBSTRING "${rest}" ${after_at} -1 rest)
  heading_anchor("${text}" anchor)
  if(title STREQUAL "")
    string(REGEX REPLACE "<[^>]*>" "" title "${text}")
  endif()
  string(APPEND page "${before}<h${level} id=\"${anchor}\">${text}</h${level}>")
endwhile()
string(APPEND page "${rest}")

file(WRITE "${OUTPUT}" "<!DOCTYPE html>
<html lang=\"de\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${title}</title>
<style>
body { max-width: 50em; margin: 0 auto; padding: 0 1em; font-family: sans-serif; line-height: 1.4; }
pre { background: #f4f4f4; padding: 0.5em; overflow-x: auto; line-height: 1.15; }
table { border-collapse: collapse; }
th, td { border: 1px solid #999; padding: 0.2em 0.5em; }
</style>
</head>
<body>
${page}</body>
</html>
")
