# The core check in the build, on a copy of the small project
# program_includes: a core source that includes a header of the shared floor
# outside the core folders, which waits with a time, stops the link of its
# target, naming the header's line and the source; the shared library that
# includes it too is linked, as it is not core code. A header of a core
# folder that sleeps stops the build before anything is compiled.
#   -DFIXTURE=<project> -DBINARY=<folder> -DCXX=<compiler> -DCMAKE_DIR=<cmake/>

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
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${copy} -B ${BINARY}/build -DCMAKE_CXX_COMPILER=${CXX}
          -DZIDIDE_CMAKE_DIR=${CMAKE_DIR} -Wno-dev
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The project did not configure:\n${out}")
endif()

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

file(WRITE ${copy}/apps/alpha/core/Alpha.cpp "${alpha}")
set(sleep "inline void rest() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }")
file(WRITE ${copy}/apps/beta/core/Rest.hpp "#pragma once\n${sleep}\n")
build(result out)
string(REGEX REPLACE "([.+*?^$()|])" "\\\\\\1" pattern "apps/beta/core/Rest.hpp: ${sleep}")
if(result EQUAL 0 OR NOT out MATCHES "\n *${pattern}")
  list(APPEND problems "the build did not stop on a core header that sleeps:\n${out}")
elseif(out MATCHES "Building CXX")
  list(APPEND problems "the build compiled before it stopped on a core header that sleeps:\n${out}")
else()
  message(STATUS "apps/beta/core/Rest.hpp sleeps: refused before anything is compiled")
endif()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
