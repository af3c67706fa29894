# Fails when a source of a core folder (the programs' core libraries and the
# shared libraries below the windows) reaches files, folders, processes, the
# clock or the desktop itself rather than through platform/: a Qt file,
# folder, process, time, timer, thread or desktop header (by its name, in any
# folder or case it is spelled with), the standard file system, a call of the
# date, the time or the process id, a wait of Qt's (QThread's sleeps, a
# QDeadlineTimer or QElapsedTimer), a read of the standard clocks or a sleep,
# or a call of the C library's clock or sleeps (waits measure and pause
# through platform/clock.h, which tests can script). A call is the C
# library's when it is qualified (::time, std::time) or when the file does not
# name something of its own so (a lambda or variable called time).
#   cmake -DROOT=<source tree> [-DMARKED=ON] -P core_system_includes.cmake
# With MARKED, the tree is a fixture whose refused lines end in "// refused":
# the check passes when it refuses those lines and no other.
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not given")
endif()

set(folders apps/*/core apps/exports/*/core shared/datastore shared/helpers shared/keyindex
  shared/slipwriter shared/print)
set(sources)
foreach(folder ${folders})
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  list(APPEND sources ${found})
endforeach()
list(FILTER sources EXCLUDE REGEX "(^|/)tests/")

# A header by its file name, lower case, without folder, "_p" or ".h".
set(headers "^(q(file|dir|process|datetime|date|fileinfo|time|elapsedtimer|deadlinetimer|basictimer|standardpaths|temporary|savefile|diriterator|desktop|thread|runnable|url|desktopservices|lockfile|filesystemwatcher|storage)[a-z]*|qtcore|qtconcurrent[a-z]*|filesystem)$")
set(edge "[^A-Za-z0-9_]")
set(named "${edge}(QDate::currentDate|QDateTime::current[A-Za-z]*|QTime::currentTime|applicationPid|QDeadlineTimer|QElapsedTimer|QThread::[a-z]*sleep|(steady|system|high_resolution|utc|tai|gps|file)_clock|sleep_for|sleep_until)${edge}")
set(c_calls time sleep usleep nanosleep clock_nanosleep clock_gettime gettimeofday)
list(JOIN c_calls "|" c_names)
# Not a member (a.time(), p->time()) nor another scope's (Clock::time()).
set(call_edge "[^A-Za-z0-9_.>:]")
set(candidates "${named}|(${c_names})[ \t]*\\(")

# lines_of(<source> <out>): the lines of a source as a list (its whole text
# in <out>_text), where other characters stand in for ";", "[" and "]" so
# that a line stays one element; shown() gives a text back as written.
string(ASCII 29 semicolon)
string(ASCII 30 open_bracket)
string(ASCII 31 close_bracket)
function(lines_of source out)
  file(READ ${ROOT}/${source} text)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open_bracket}" text "${text}")
  string(REPLACE "]" "${close_bracket}" text "${text}")
  set(${out}_text "${text}" PARENT_SCOPE)
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(shown text out)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open_bracket}" "[" text "${text}")
  string(REPLACE "${close_bracket}" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Whether the code names something of its own <name>: declares it (auto time
# = ..., Date date, time;, int time() const;) or takes it as a parameter.
function(names_own code name out)
  set(own FALSE)
  if(code MATCHES ",[ \t]*${name}[ \t]*[=${semicolon},)]")
    set(own TRUE)
  endif()
  string(REGEX MATCHALL "([A-Za-z0-9_]+|>)[&*]?[ \t]+[&*]?${name}[ \t]*[=${semicolon},){:(]" uses "${code}")
  foreach(use ${uses})
    string(REGEX MATCH "^[A-Za-z0-9_]+" word "${use}")
    if(NOT word MATCHES "^(return|else|do|case|throw|co_return|co_await|co_yield)$")
      set(own TRUE)
    endif()
  endforeach()
  set(${out} ${own} PARENT_SCOPE)
endfunction()

set(faults "")
set(marked "")
foreach(source ${sources})
  lines_of(${source} lines)
  set(text "${lines_text}")

  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(MARKED AND line MATCHES "// refused$")
      list(APPEND marked "${source}: ${line}")
    endif()
    if(line MATCHES "^#[ \t]*include(_next)?[ \t]*[<\"]([^>\"]+)[>\"]")
      get_filename_component(header "${CMAKE_MATCH_2}" NAME)
      string(TOLOWER "${header}" header)
      string(REGEX REPLACE "(_p)?\\.h$" "" header "${header}")
      if(header MATCHES "${headers}")
        list(APPEND faults "${source}: ${line}")
      endif()
      continue()
    endif()
    if(NOT " ${line} " MATCHES "${candidates}")
      continue()
    endif()
    # Comments and string literals name no call; a line that starts with
    # "*" is inside a block comment.
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" code "${line}")
    string(REGEX REPLACE "/\\*.*\\*/" "" code "${code}")
    string(REGEX REPLACE "//.*$" "" code "${code}")
    if(code MATCHES "^(\\*|/\\*)")
      continue()
    endif()
    set(code " ${code} ")
    set(refused FALSE)
    if(code MATCHES "${named}" OR code MATCHES "${call_edge}(::|std::)(${c_names})[ \t]*\\(")
      set(refused TRUE)
    else()
      foreach(name ${c_calls})
        if(code MATCHES "${call_edge}${name}[ \t]*\\(")
          if(NOT DEFINED own_code)
            string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" own_code "${text}")
            string(REGEX REPLACE "//[^\n]*" "" own_code "${own_code}")
            string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" own_code "${own_code}")
          endif()
          names_own("${own_code}" ${name} own)
          if(NOT own)
            set(refused TRUE)
          endif()
        endif()
      endforeach()
    endif()
    if(refused)
      list(APPEND faults "${source}: ${line}")
    endif()
  endforeach()
  unset(own_code)
endforeach()
list(REMOVE_DUPLICATES faults)

if(MARKED)
  set(problems "")
  foreach(line IN LISTS marked)
    if(NOT line IN_LIST faults)
      string(APPEND problems "\n  not refused: ${line}")
    endif()
  endforeach()
  foreach(line IN LISTS faults)
    if(NOT line IN_LIST marked)
      string(APPEND problems "\n  refused though allowed: ${line}")
    endif()
  endforeach()
  shown("${problems}" problems)
  if(problems)
    message(FATAL_ERROR "the check does not refuse what it should:${problems}")
  endif()
  list(LENGTH marked count)
  message(STATUS "the check refuses the ${count} marked lines and no other")
  return()
endif()

if(faults)
  list(JOIN faults "\n  " text)
  shown("${text}" text)
  message(FATAL_ERROR "core code must reach the system through platform/:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} core sources reach the system through platform/ only")
