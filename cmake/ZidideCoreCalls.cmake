# Core code (the programs' core libraries and the shared libraries below the
# windows) reaches files, folders, processes, the clock or the desktop only
# through platform/. Refused in a core source: a Qt file, folder, process,
# time, timer, thread or desktop header (by its name, in any folder or case
# it is spelled with), the standard file system, a call of the date, the
# time or the process id, a wait of Qt's (QThread's sleeps, a QDeadlineTimer
# or QElapsedTimer, a wait, lock or acquire given a timeout, events run for a
# time, a waitFor… given one), a read of the standard clocks, a sleep or a
# timed wait of the standard library (wait_for, wait_until, try_lock_for…),
# or a call of the C library's clocks, sleeps, timed waits and waits on
# files (poll, select, epoll_wait). Waits measure and pause through platform/clock.h,
# which tests can script. A C library call is the C library's when it is
# qualified (::time, std::time) or when the file does not name something of
# its own so (a lambda or variable called time).
#
# The build checks every core source of the tree before anything is
# compiled (zidide_check_core_calls), and at each link every file of the
# tree outside platform/ that a core source opened (ZidideOpened.cmake).
#   cmake -DROOT=<source tree> [-DMARKED=ON] -P ZidideCoreCalls.cmake
#   cmake -DROOT=<source tree> -DSOURCES=<file listing them> -DSTAMP=<file> -P ZidideCoreCalls.cmake
# With MARKED, the tree is a fixture whose refused lines end in "// refused":
# the check passes when it refuses those lines and no other.
cmake_policy(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/ZidideIncludes.cmake)
set(ZIDIDE_CORE_CALLS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# The folders of core code, below the tree; their tests are not core code.
set(ZIDIDE_CORE_FOLDERS apps/*/core apps/exports/*/core shared/datastore shared/helpers
  shared/keyindex shared/slipwriter shared/print)
list(TRANSFORM ZIDIDE_CORE_FOLDERS REPLACE "\\*" "[^/]+" OUTPUT_VARIABLE zidide_core_folders)
list(JOIN zidide_core_folders "|" zidide_core_folders)

# zidide_core_file(<path below the tree> <out>): whether the file is core code.
function(zidide_core_file rel out)
  if(rel MATCHES "^(${zidide_core_folders})/" AND NOT rel MATCHES "(^|/)tests/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# zidide_core_sources(<tree> <out> [CONFIGURE_DEPENDS]): every core source of
# the tree, below it; with CONFIGURE_DEPENDS the build globs again, so that a
# new source is read too.
function(zidide_core_sources root out)
  set(sources "")
  foreach(folder ${ZIDIDE_CORE_FOLDERS})
    list(TRANSFORM ZIDIDE_SOURCE_ENDINGS PREPEND ${root}/${folder}/*. OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE found ${ARGN} RELATIVE ${root} ${patterns})
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "(^|/)tests/")
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

# A header by its file name, lower case, without folder, "_p" or ".h".
set(zidide_core_headers "^(q(file|dir|process|datetime|date|fileinfo|time|elapsedtimer|deadlinetimer|basictimer|standardpaths|temporary|savefile|diriterator|desktop|thread|runnable|url|desktopservices|lockfile|filesystemwatcher|storage)[a-z]*|qtcore|qtconcurrent[a-z]*|filesystem)$")
set(zidide_core_edge "[^A-Za-z0-9_]")
set(zidide_core_named "${zidide_core_edge}(QDate::currentDate|QDateTime::current[A-Za-z]*|QTime::currentTime|applicationPid|QDeadlineTimer|QElapsedTimer|QThread::[a-z]*sleep|(steady|system|high_resolution|utc|tai|gps|file)_clock|sleep_for|sleep_until|wait_for|wait_until|try_lock_for|try_lock_until|try_lock_shared_for|try_lock_shared_until|try_acquire_for|try_acquire_until)${zidide_core_edge}")
set(zidide_core_c_calls time sleep usleep nanosleep clock_nanosleep clock_gettime gettimeofday clock
  timespec_get select pselect poll ppoll epoll_wait epoll_pwait epoll_pwait2 pthread_cond_timedwait
  pthread_mutex_timedlock sem_timedwait)
list(JOIN zidide_core_c_calls "|" zidide_core_c_names)
# Not a member (a.time(), p->time()) nor another scope's (Clock::time()).
set(zidide_core_call_edge "[^A-Za-z0-9_.>:]")
# Qt's waits that are timed by an argument, member or not: the call and the
# argument that gives the time (QWaitCondition::wait(m, 100),
# QSemaphore::tryAcquire(1, 100), QMutex::tryLock(100), processEvents(flags,
# 100), QIODevice::waitForReadyRead(100)); a wait with a lambda for its
# second argument is a condition's wait on a predicate.
set(zidide_core_timed_waits "wait|2" "tryAcquire|2" "processEvents|2" "tryLock|1" "tryLockForRead|1"
  "tryLockForWrite|1" "waitFor[A-Z][A-Za-z]*|1")
set(zidide_core_timed_names "wait|tryAcquire|processEvents|tryLock[A-Za-z]*|waitFor[A-Z][A-Za-z]*")
set(zidide_core_candidates
  "${zidide_core_named}|(${zidide_core_c_names})[ \t]*\\(|${zidide_core_edge}(${zidide_core_timed_names})[ \t]*\\(")

# Other characters stand in for ";", "[" and "]" so that a line stays one
# element of a list; zidide_core_shown() gives a text back as written.
string(ASCII 29 zidide_core_semicolon)
string(ASCII 30 zidide_core_open_bracket)
string(ASCII 31 zidide_core_close_bracket)
function(zidide_core_shown text out)
  string(REPLACE "${zidide_core_semicolon}" ";" text "${text}")
  string(REPLACE "${zidide_core_open_bracket}" "[" text "${text}")
  string(REPLACE "${zidide_core_close_bracket}" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# zidide_core_lines(<file> <out>): the lines of a file as a list (its whole
# text in <out>_text), with the stand-ins for ";", "[" and "]".
function(zidide_core_lines path out)
  file(READ ${path} text)
  string(REPLACE ";" "${zidide_core_semicolon}" text "${text}")
  string(REPLACE "[" "${zidide_core_open_bracket}" text "${text}")
  string(REPLACE "]" "${zidide_core_close_bracket}" text "${text}")
  set(${out}_text "${text}" PARENT_SCOPE)
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A line without its comments and string literals (which name no call).
function(zidide_core_code line out)
  string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" code "${line}")
  string(REGEX REPLACE "/\\*.*\\*/" "" code "${code}")
  string(REGEX REPLACE "//.*$" "" code "${code}")
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

# Whether the code names something of its own <name>: declares it (auto time
# = ..., Date date, time;, int time() const;) or takes it as a parameter.
function(zidide_core_names_own code name out)
  set(own FALSE)
  if(code MATCHES ",[ \t]*${name}[ \t]*[=${zidide_core_semicolon},)]")
    set(own TRUE)
  endif()
  string(REGEX MATCHALL "([A-Za-z0-9_]+|>)[&*]?[ \t]+[&*]?${name}[ \t]*[=${zidide_core_semicolon},){:(]" uses "${code}")
  foreach(use ${uses})
    string(REGEX MATCH "^[A-Za-z0-9_]+" word "${use}")
    if(NOT word MATCHES "^(return|else|do|case|throw|co_return|co_await|co_yield)$")
      set(own TRUE)
    endif()
  endforeach()
  set(${out} ${own} PARENT_SCOPE)
endfunction()

# zidide_core_timed(<code> <name> <argument> <out>): the name called when a
# call of <name> in the code gives the argument that times it (1 the first,
# 2 the second), else empty; OPEN when the code ends before the call's
# arguments say.
function(zidide_core_timed code name argument out)
  set(${out} "" PARENT_SCOPE)
  string(REGEX MATCHALL "${zidide_core_edge}(${name})[ \t]*\\(" calls " ${code}")
  set(rest " ${code}")
  foreach(call ${calls})
    string(FIND "${rest}" "${call}" at)
    string(LENGTH "${call}" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(REGEX MATCH "[A-Za-z]+" called "${call}")
    # The call's own arguments: what its nested brackets hold left out.
    set(args "${rest}")
    while(args MATCHES "\\([^()]*\\)")
      string(REGEX REPLACE "\\([^()]*\\)" "_" args "${args}")
    endwhile()
    string(FIND "${args}" ")" close)
    if(NOT close EQUAL -1)
      string(SUBSTRING "${args}" 0 ${close} args)
    endif()
    string(STRIP "${args}" args)
    string(FIND "${args}" "," comma)
    if(argument EQUAL 1 AND NOT args STREQUAL "")
      set(${out} ${called} PARENT_SCOPE)
      return()
    elseif(argument EQUAL 2 AND NOT comma EQUAL -1)
      math(EXPR comma "${comma} + 1")
      string(SUBSTRING "${args}" ${comma} -1 second)
      string(STRIP "${second}" second)
      if(second STREQUAL "" AND close EQUAL -1)
        set(${out} OPEN PARENT_SCOPE)
        return()
      elseif(NOT second MATCHES "^${zidide_core_open_bracket}")
        set(${out} ${called} PARENT_SCOPE)
        return()
      endif()
    elseif(close EQUAL -1)
      set(${out} OPEN PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# zidide_core_faults(<tree> <out> <source>...): "<source>: <line>" for each
# refused line of the sources (paths below the tree or absolute), each line
# as written (zidide_core_shown).
function(zidide_core_faults root out)
  set(faults "")
  foreach(source ${ARGN})
    set(path ${source})
    if(NOT IS_ABSOLUTE ${path})
      set(path ${root}/${source})
    endif()
    zidide_core_lines(${path} lines)
    set(text "${lines_text}")
    list(LENGTH lines count)
    unset(own_code)
    set(index -1)
    foreach(line IN LISTS lines)
      math(EXPR index "${index} + 1")
      string(STRIP "${line}" line)
      if(line MATCHES "^#[ \t]*include(_next)?[ \t]*[<\"]([^>\"]+)[>\"]")
        get_filename_component(header "${CMAKE_MATCH_2}" NAME)
        string(TOLOWER "${header}" header)
        string(REGEX REPLACE "(_p)?\\.h$" "" header "${header}")
        if(header MATCHES "${zidide_core_headers}")
          list(APPEND faults "${source}: ${line}")
        endif()
        continue()
      endif()
      if(NOT " ${line} " MATCHES "${zidide_core_candidates}")
        continue()
      endif()
      # A line that starts with "*" is inside a block comment.
      zidide_core_code("${line}" code)
      if(code MATCHES "^(\\*|/\\*)")
        continue()
      endif()
      set(code " ${code} ")
      if(NOT DEFINED own_code)
        string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" own_code "${text}")
        string(REGEX REPLACE "//[^\n]*" "" own_code "${own_code}")
        string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" own_code "${own_code}")
      endif()
      set(refused FALSE)
      if(code MATCHES "${zidide_core_named}"
         OR code MATCHES "${zidide_core_call_edge}(::|std::)(${zidide_core_c_names})[ \t]*\\(")
        set(refused TRUE)
      else()
        foreach(name ${zidide_core_c_calls})
          if(code MATCHES "${zidide_core_call_edge}${name}[ \t]*\\(")
            zidide_core_names_own("${own_code}" ${name} own)
            if(NOT own)
              set(refused TRUE)
            endif()
          endif()
        endforeach()
      endif()
      if(NOT refused AND code MATCHES "${zidide_core_edge}(${zidide_core_timed_names})[ \t]*\\(")
        foreach(wait ${zidide_core_timed_waits})
          string(REPLACE "|" ";" wait "${wait}")
          list(GET wait 0 name)
          list(GET wait 1 argument)
          # A call whose arguments go on over the next lines is read with them.
          set(joined "${code}")
          set(next ${index})
          math(EXPR last "${index} + 8")
          zidide_core_timed("${joined}" "${name}" ${argument} called)
          while(called STREQUAL "OPEN")
            math(EXPR next "${next} + 1")
            if(next GREATER_EQUAL count OR next GREATER last)
              set(called "")
              break()
            endif()
            list(GET lines ${next} more)
            zidide_core_code("${more}" more)
            string(APPEND joined " ${more}")
            zidide_core_timed("${joined}" "${name}" ${argument} called)
          endwhile()
          if(called)
            zidide_core_names_own("${own_code}" ${called} own)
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
  endforeach()
  list(REMOVE_DUPLICATES faults)
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

# zidide_refuse_core_calls(<faults>...): stops with each refused line.
function(zidide_refuse_core_calls)
  if(ARGN)
    list(JOIN ARGN "\n  " text)
    zidide_core_shown("${text}" text)
    message(FATAL_ERROR "core code must reach the system through platform/ (platform/clock.h "
      "measures and pauses every wait):\n  ${text}")
  endif()
endfunction()

# zidide_check_core_calls(): the build checks the core sources of the tree
# whenever one changes, before anything is compiled; the link of a target
# checks what its core sources opened besides.
function(zidide_check_core_calls)
  zidide_core_sources(${CMAKE_SOURCE_DIR} sources CONFIGURE_DEPENDS)
  set(paths "")
  foreach(source ${sources})
    list(APPEND paths ${CMAKE_SOURCE_DIR}/${source})
  endforeach()
  set(list_file ${CMAKE_BINARY_DIR}/zidide_core_calls/sources.txt)
  list(JOIN sources "\n" text)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${text}\n" @ONLY)
  set(stamp ${CMAKE_BINARY_DIR}/zidide_core_calls/checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DSOURCES=${list_file} -DSTAMP=${stamp}
            -P ${ZIDIDE_CORE_CALLS_SCRIPT}
    DEPENDS ${paths} ${list_file} ${ZIDIDE_CORE_CALLS_SCRIPT} ${ZIDIDE_INCLUDES_SCRIPT}
    COMMENT "Checking that core code waits and reads the clock through platform/"
    VERBATIM)
  add_custom_target(zidide_core_calls DEPENDS ${stamp})
  zidide_built_targets(built)
  foreach(target ${built})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      add_dependencies(${target} zidide_core_calls)
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT ROOT)
    message(FATAL_ERROR "ROOT not given")
  endif()
  if(SOURCES)
    file(STRINGS ${SOURCES} sources)
    zidide_core_faults(${ROOT} faults ${sources})
    zidide_refuse_core_calls(${faults})
    file(TOUCH ${STAMP})
    return()
  endif()
  zidide_core_sources(${ROOT} sources)
  zidide_core_faults(${ROOT} faults ${sources})
  if(NOT MARKED)
    zidide_refuse_core_calls(${faults})
    list(LENGTH sources count)
    message(STATUS "${count} core sources reach the system through platform/ only")
    return()
  endif()
  # The marks are read from every file of the fixture's core folders, so that
  # a file the check does not read fails.
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*)
  set(marked "")
  foreach(file ${files})
    zidide_core_file(${file} core)
    if(core)
      zidide_core_lines(${ROOT}/${file} lines)
      foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line MATCHES "// refused$")
          list(APPEND marked "${file}: ${line}")
        endif()
      endforeach()
    endif()
  endforeach()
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
  zidide_core_shown("${problems}" problems)
  if(problems)
    message(FATAL_ERROR "the check does not refuse what it should:${problems}")
  endif()
  list(LENGTH marked count)
  message(STATUS "the check refuses the ${count} marked lines and no other")
endif()
