# The include rule on the small project program_includes: built as the rule
# allows, every target builds; built with REFUSED, each include that reaches
# across the floors stops the build of its target, and the compiler names the
# file that includes (a header by the path it was included by) and the header
# it asked for. A path that climbs ("..") to the same headers, from the
# file's folder or through a root, stops the build once added and the
# configuration after it, naming the file, the line and the include; a
# target given a root that reaches another program's folder or a higher
# floor's stops the configuration.
#   -DFIXTURE=<project> -DBINARY=<folder> -DCXX=<compiler> -DCMAKE_DIR=<cmake/>

function(configure_from source name result_var out_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${source} -B ${BINARY}/${name} -DCMAKE_CXX_COMPILER=${CXX}
            -DZIDIDE_CMAKE_DIR=${CMAKE_DIR} -Wno-dev ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(configure source name refused)
  configure_from(${source} ${name} result out -DREFUSED=${refused})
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

# fields(<entry> <name>...): sets each name to its field of a table entry
# ("a|b|c").
function(fields entry)
  string(REPLACE "|" ";" values "${entry}")
  set(index 0)
  foreach(name ${ARGN})
    list(GET values ${index} value)
    set(${name} "${value}" PARENT_SCOPE)
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()

function(escape text out)
  string(REGEX REPLACE "([.+*?^$()|])" "\\\\\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The allowed build is made from a copy, which then gets the climbing includes.
set(copy ${BINARY}/source)
file(REMOVE_RECURSE ${copy} ${BINARY}/allowed)
file(COPY ${FIXTURE}/ DESTINATION ${copy})
configure(${copy} allowed OFF)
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
configure(${FIXTURE} refused ON)
set(problems "")
foreach(entry ${refused})
  fields("${entry}" target file header)
  build(refused ${target} result out)
  escape("${file}" file_pattern)
  escape("${header}" header_pattern)
  if(result EQUAL 0)
    list(APPEND problems "${target} built though ${file} includes ${header}")
  elseif(NOT out MATCHES "/${file_pattern}:[0-9]+:[0-9]+: fatal error: '?${header_pattern}")
    list(APPEND problems "${target} stopped without naming ${file} and ${header}:\n${out}")
  else()
    message(STATUS "${target}: ${file} includes ${header}: refused")
  endif()
endforeach()

# file that includes | the path it climbs by | the folder the path reaches
# the header from, as the compiler would: the file's own, or a root
set(climbing
  "apps/beta/core/Beta.cpp|../../alpha/core/Alpha.h|apps/beta/core"
  "apps/beta/core/Beta.cpp|../apps/alpha/core/Alpha.h|shared"
  "apps/beta/core/Beta.cpp|beta/../alpha/core/Alpha.h|${BINARY}/allowed/include/beta"
  "shared/base/Base.cpp|../apps/beta/core/Beta.h|shared"
  "apps/alpha/ui/Window.h|../core/Alpha.h|apps/alpha/ui"
  "apps/alpha/tests/alpha_fixture.h|../../beta/core/Beta.h|apps/alpha/tests")
set(expected "")
foreach(entry ${climbing})
  fields("${entry}" file path from)
  if(NOT IS_ABSOLUTE ${from})
    set(from ${copy}/${from})
  endif()
  get_filename_component(folder ${copy}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  if(NOT EXISTS ${from}/${path})
    list(APPEND problems "${file}: ${path} reaches no header from ${from}")
  endif()
  file(APPEND ${copy}/${file} "#include \"${path}\"\n")
  escape("${copy}/${file}:" file_pattern)
  escape("#include \"${path}\"" include_pattern)
  list(APPEND expected "${file}|${path}|${file_pattern}[0-9]+: ${include_pattern}")
endforeach()

build(allowed all result out)
set(built_out "${out}")
set(built_result ${result})
configure_from(${copy} allowed result out -DREFUSED=OFF)
foreach(stage "build|${built_result}" "configuration|${result}")
  fields("${stage}" stage_name stage_result)
  if(stage_name STREQUAL "build")
    set(stage_out "${built_out}")
  else()
    set(stage_out "${out}")
  endif()
  if(stage_result EQUAL 0)
    list(APPEND problems "the ${stage_name} went on though includes climb:\n${stage_out}")
    continue()
  endif()
  foreach(entry ${expected})
    fields("${entry}" file path pattern)
    if(NOT stage_out MATCHES "${pattern}")
      list(APPEND problems "the ${stage_name} did not name ${file} climbing by ${path}:\n${stage_out}")
    endif()
  endforeach()
  message(STATUS "the ${stage_name} refuses every climbing include")
endforeach()

# target | the root it is given | the folder that root reaches
set(wide
  "base|${FIXTURE}/apps|apps/alpha"
  "beta_core|${FIXTURE}/apps/alpha/core|apps/alpha"
  "alpha_core|${BINARY}/wide_roots/include|apps/beta")
configure_from(${FIXTURE} wide_roots result out -DWIDE_ROOTS=ON)
if(result EQUAL 0)
  list(APPEND problems "the configuration went on though targets have roots that reach across")
endif()
foreach(entry ${wide})
  fields("${entry}" target root folder)
  escape("${target} includes from ${root}, which reaches " pattern)
  escape("${folder}" folder_pattern)
  string(APPEND pattern "([^\n]*, )?${folder_pattern}(, |\n)")
  if(NOT out MATCHES "${pattern}")
    list(APPEND problems "the configuration did not refuse ${target}'s root ${root}:\n${out}")
  else()
    message(STATUS "${target}: the root ${root} reaches ${folder}: refused")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
