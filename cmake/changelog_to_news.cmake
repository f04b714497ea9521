# Makes the program's News page from CHANGELOG.md, so that the two never differ.
#
#   cmake -DCHANGELOG=CHANGELOG.md -DNEWS=news.htm -P changelog_to_news.cmake
#
# It knows headings ("# ", "## ", "### ") and list items ("- " and the lines indented under them),
# with `code` and [text](address) inside them; other lines (the file's own introduction) are left
# out. "## [Unreleased]" becomes "Coming in the next version".

# CMake lists split at ";" and keep "[...]" together, so both are stood in for while the text is
# handled as a list of lines.
set(semicolon "@QUANTORA_SEMICOLON@")
set(open_bracket "@QUANTORA_OPEN@")
set(close_bracket "@QUANTORA_CLOSE@")

function(inline_html text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REGEX REPLACE "${open_bracket}([^@]*)${close_bracket}\\(([^)]*)\\)" "\\1" text "${text}")
  string(REGEX REPLACE "`([^`]*)`" "<code>\\1</code>" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${CHANGELOG}" changelog)
string(REPLACE ";" "${semicolon}" changelog "${changelog}")
string(REPLACE "[" "${open_bracket}" changelog "${changelog}")
string(REPLACE "]" "${close_bracket}" changelog "${changelog}")
string(REPLACE "\r" "" changelog "${changelog}")
string(REPLACE "\n" ";" lines "${changelog}")

set(html "<html>\n<head><meta charset=\"utf-8\"><title>Quantora: software news</title></head>\n<body>\n")
set(in_list FALSE)
set(item "")

macro(end_item)
  if(NOT item STREQUAL "")
    inline_html("${item}" item_html)
    string(APPEND html "<li>${item_html}</li>\n")
    set(item "")
  endif()
endmacro()

macro(end_list)
  end_item()
  if(in_list)
    string(APPEND html "</ul>\n")
    set(in_list FALSE)
  endif()
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^(#+) +(.*)$")
    end_list()
    string(LENGTH "${CMAKE_MATCH_1}" level)
    set(title "${CMAKE_MATCH_2}")
    if(level EQUAL 1)
      set(title "Quantora: software news")
    elseif(title STREQUAL "${open_bracket}Unreleased${close_bracket}")
      set(title "Coming in the next version")
    elseif(level EQUAL 2)
      # "[1.2.3] - date": the version without its link brackets
      string(REPLACE "${open_bracket}" "" title "${title}")
      string(REPLACE "${close_bracket}" "" title "${title}")
      set(title "Quantora ${title}")
    endif()
    inline_html("${title}" title_html)
    string(APPEND html "<h${level}>${title_html}</h${level}>\n")
  elseif(line MATCHES "^- +(.*)$")
    end_item()
    if(NOT in_list)
      string(APPEND html "<ul>\n")
      set(in_list TRUE)
    endif()
    set(item "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ +(.*)$" AND NOT item STREQUAL "")
    string(APPEND item " ${CMAKE_MATCH_1}")
  elseif(line STREQUAL "")
    end_item()
  else()
    end_list()
  endif()
endforeach()
end_list()
string(APPEND html "</body>\n</html>\n")

string(REPLACE "${semicolon}" ";" html "${html}")
string(REPLACE "${open_bracket}" "[" html "${html}")
string(REPLACE "${close_bracket}" "]" html "${html}")
file(WRITE "${NEWS}" "${html}")
