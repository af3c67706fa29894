# The include rule on the small project program_includes: built as the rule
# allows, every target builds; built with REFUSED, each include that reaches
# across the floors stops the build of its target, and the compiler names the
# file that includes (a header by the path it was included by) and the header
# it asked for.
#   -DFIXTURE=<project> -DBINARY=<folder> -DCXX=<compiler> -DCMAKE_DIR=<cmake/>

function(configure name refused)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${BINARY}/${name} -DCMAKE_CXX_COMPILER=${CXX}
            -DZIDIDE_CMAKE_DIR=${CMAKE_DIR} -DREFUSED=${refused} -Wno-dev
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The ${name} project did not configure:\n${out}")
  endif()
endfunction()

function(build name target result_var out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}/${name} --target ${target}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

configure(allowed OFF)
build(allowed all result out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The includes the rule allows did not build:\n${out}")
endif()

# target | the file that includes across | the header it names
set(refused
  "beta_core|apps/beta/core/Beta.cpp|alpha/core/Alpha.h"
  "alpha_ui|alpha/ui/Window.h|exports/common/core/Common.h"
  "gamma_core|apps/exports/gamma/core/Gamma.cpp|beta/core/Beta.h"
  "base|shared/base/Base.cpp|alpha/core/Alpha.h"
  "exports_common|apps/exports/common/core/Common.cpp|gamma/core/Gamma.h")
configure(refused ON)
set(problems "")
foreach(entry ${refused})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 target)
  list(GET fields 1 file)
  list(GET fields 2 header)
  build(refused ${target} result out)
  string(REPLACE "." "\\." file_pattern "${file}")
  string(REPLACE "." "\\." header_pattern "${header}")
  if(result EQUAL 0)
    list(APPEND problems "${target} built though ${file} includes ${header}")
  elseif(NOT out MATCHES "/${file_pattern}:[0-9]+:[0-9]+: fatal error: '?${header_pattern}")
    list(APPEND problems "${target} stopped without naming ${file} and ${header}:\n${out}")
  else()
    message(STATUS "${target}: ${file} includes ${header}: refused")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
