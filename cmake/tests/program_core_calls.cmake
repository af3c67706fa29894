# The core check in the build, on a copy of the small project
# program_includes: a core source that includes a header of the shared floor
# outside the core folders, which waits with a time, stops the link of its
# target, naming the header's line and the source; the shared library that
# includes it too is linked, as it is not core code. With the core check
# alone, a new header of a core folder that sleeps, and a sleep added to a
# core source the build had checked, stop the build before anything is
# compiled.
#   -DFIXTURE=<project> -DBINARY=<folder> -DCXX=<compiler> -DCMAKE_DIR=<cmake/>

function(configure)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${copy} -B ${BINARY}/build -DCMAKE_CXX_COMPILER=${CXX}
            -DZIDIDE_CMAKE_DIR=${CMAKE_DIR} -Wno-dev ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The project did not configure:\n${out}")
  endif()
endfunction()

function(build result_var out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}/build --parallel 4
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

set(copy ${BINARY}/source)
file(REMOVE_RECURSE ${copy} ${BINARY}/build)
file(COPY ${FIXTURE}/ DESTINATION ${copy})
set(wait "return cv.wait_for(lock, std::chrono::milliseconds(100)) == std::cv_status::no_timeout;")
file(WRITE ${copy}/shared/base/Waits.h "#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
inline bool settled(std::condition_variable& cv, std::unique_lock<std::mutex>& lock) {
    ${wait}
}
")
file(READ ${copy}/apps/alpha/core/Alpha.cpp alpha)
foreach(file shared/base/Base.cpp apps/alpha/core/Alpha.cpp)
  file(APPEND ${copy}/${file} "#include \"base/Waits.h\"\n")
endforeach()
configure(-DCHECKS=ON)

set(problems "")
build(result out)
string(REGEX REPLACE "([.+*?^$()|])" "\\\\\\1" pattern
  "shared/base/Waits.h: ${wait} (opened by apps/alpha/core/Alpha.cpp)")
if(result EQUAL 0 OR NOT out MATCHES "\n *${pattern}")
  list(APPEND problems "the build did not stop on the wait a core source includes:\n${out}")
elseif(NOT EXISTS ${BINARY}/build/shared/base/libbase.a)
  list(APPEND problems "the shared library that includes the wait was not linked:\n${out}")
else()
  message(STATUS "alpha_core opens a wait with a time: refused")
endif()

# The core check alone, so that no other check's reading of the folders
# sets the build off.
file(WRITE ${copy}/apps/alpha/core/Alpha.cpp "${alpha}")
configure(-DCHECKS=CORE)
set(sleep "inline void rest() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }")
set(rest ${copy}/apps/beta/core/Rest.hpp)
file(WRITE ${rest} "#pragma once\n${sleep}\n")
build(result out)
string(REGEX REPLACE "([.+*?^$()|])" "\\\\\\1" pattern "apps/beta/core/Rest.hpp: ${sleep}")
if(result EQUAL 0 OR NOT out MATCHES "\n *${pattern}")
  list(APPEND problems "the build did not stop on a core header that sleeps:\n${out}")
elseif(out MATCHES "Building CXX")
  list(APPEND problems "the build compiled before it stopped on a core header that sleeps:\n${out}")
else()
  message(STATUS "apps/beta/core/Rest.hpp sleeps: refused before anything is compiled")
endif()

file(REMOVE ${rest})
build(result out)
if(NOT result EQUAL 0)
  list(APPEND problems "the build did not go on once the header that sleeps was gone:\n${out}")
endif()
set(sleep "void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }")
file(APPEND ${copy}/apps/beta/core/Beta.cpp "#include <chrono>\n#include <thread>\n${sleep}\n")
build(result out)
string(REGEX REPLACE "([.+*?^$()|])" "\\\\\\1" pattern "apps/beta/core/Beta.cpp: ${sleep}")
if(result EQUAL 0 OR NOT out MATCHES "\n *${pattern}")
  list(APPEND problems "the build did not stop on a sleep added to a core source:\n${out}")
elseif(out MATCHES "Building CXX")
  list(APPEND problems "the build compiled before it stopped on a sleep added to a core source:\n${out}")
else()
  message(STATUS "apps/beta/core/Beta.cpp sleeps once changed: refused before anything is compiled")
endif()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
