# An include is spelled from its root downwards: a path that climbs ("..")
# can reach past the folders its roots hold (from the file's own folder into
# another program's, from shared/ up into apps/, from a program's root into
# the folder beside it), so none is taken. Included by ZidideProgram.cmake
# for the configuration, and run by the build whenever a source changes:
#   cmake -DSOURCES=<file listing the sources> -DSTAMP=<file> -P ZidideIncludes.cmake
set(ZIDIDE_INCLUDES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# The endings of the sources and headers the checks read.
set(ZIDIDE_SOURCE_ENDINGS h hh hpp hxx inc ipp c cc cpp cxx)

# zidide_climbing_includes(<out> <source>...): "<source>:<line>: <include>"
# for each include of the sources whose path climbs.
function(zidide_climbing_includes out)
  set(climb "\n[ \t]*#[ \t]*include(_next)?[ \t]*[<\"](\\.\\.[/>\"]|[^>\"\n]*/\\.\\.[/>\"])[^>\"\n]*[>\"]?")
  set(found "")
  foreach(source ${ARGN})
    file(READ ${source} text)
    string(FIND "${text}" ".." at)
    if(at EQUAL -1)
      continue()
    endif()
    set(rest "\n${text}")
    set(line 0)
    string(REGEX MATCH "${climb}" include "${rest}")
    while(include)
      string(FIND "${rest}" "${include}" at)
      string(SUBSTRING "${rest}" 0 ${at} before)
      string(REGEX REPLACE "[^\n]" "" breaks "${before}\n")
      string(LENGTH "${breaks}" breaks)
      math(EXPR line "${line} + ${breaks}")
      string(STRIP "${include}" spelled)
      list(APPEND found "${source}:${line}: ${spelled}")
      string(LENGTH "${include}" length)
      math(EXPR at "${at} + ${length}")
      string(SUBSTRING "${rest}" ${at} -1 rest)
      string(REGEX MATCH "${climb}" include "${rest}")
    endwhile()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# zidide_refuse_climbing_includes(<source>...): stops with each include that
# climbs, named as a compiler would.
function(zidide_refuse_climbing_includes)
  zidide_climbing_includes(found ${ARGN})
  if(found)
    list(JOIN found "\n  " text)
    message(FATAL_ERROR "An include is spelled from its root, without \"..\"; "
      "give the target the folder as a root instead (target_include_directories):\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  file(STRINGS ${SOURCES} sources)
  zidide_refuse_climbing_includes(${sources})
  file(TOUCH ${STAMP})
endif()
