# Fails when a source of a core folder (the programs' core libraries and the
# shared libraries below the windows) reaches files, folders, processes, the
# clock or the desktop itself rather than through platform/: a Qt file,
# folder, process, time, thread or desktop header, the standard file system,
# a call of the clock or of the process id, or a read of the standard clocks
# or a sleep (waits measure and pause through platform/clock.h, which tests
# can script).
#   cmake -DROOT=<source tree> -P core_system_includes.cmake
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

set(included "#include <(Q(File|Dir|Process|DateTime|Date|FileInfo|Time|ElapsedTimer|StandardPaths|Temporary|SaveFile|DirIterator|Desktop|Thread|Url|DesktopServices|LockFile|FileSystemWatcher|Storage)[A-Za-z]*|filesystem)>")
set(called "QDate::currentDate|QDateTime::current|QTime::currentTime|applicationPid|(steady|system|high_resolution)_clock|sleep_for|sleep_until|usleep|nanosleep")
set(faults "")
foreach(source ${sources})
  file(STRINGS ${ROOT}/${source} lines REGEX "${included}|${called}")
  foreach(line ${lines})
    string(APPEND faults "\n  ${source}: ${line}")
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "core code must reach the system through platform/:${faults}")
endif()
list(LENGTH sources count)
message(STATUS "${count} core sources reach the system through platform/ only")
