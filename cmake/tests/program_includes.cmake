# The include rule on the small project program_includes: built as the rule
# allows, every target builds; built with REFUSED, each include that reaches
# across the floors stops the build of its target, and the compiler names the
# file that includes (a header by the path it was included by) and the header
# it asked for. A path that climbs ("..") to the same headers, from the
# file's folder or through a root, stops the build once added to the files
# the project had (the build's own check, the configuration not run again)
# and the configuration once added to new files too, naming the file, the
# line and the include; a target given a root that reaches another
# program's folder or a higher floor's stops the configuration. Every other
# way to another program's header reaches it when the project has no
# include check, and stops the link of a library or a program with the
# check of what the compiler opened, naming the source and the header; a
# link that fails stops the build too, and a source tree under /usr is read
# though the system's headers there are not.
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
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}/${name} --parallel 4 --target ${target}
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
  "apps/alpha/tests/alpha_fixture.h|../../beta/core/Beta.h|apps/alpha/tests"
  "apps/beta/core/Beta.inc|../../alpha/core/Alpha.h|apps/beta/core"
  "apps/beta/core/Beta.ipp|../../alpha/core/Alpha.h|apps/beta/core"
  "apps/beta/core/Beta.hh|../../alpha/core/Alpha.h|apps/beta/core")
# The files the project had get their includes first: the build alone reads
# them (no source is new, so the configuration is not run again).
set(expected_build "")
set(expected "")
foreach(pass had new)
  foreach(entry ${climbing})
    fields("${entry}" file path from)
    if(EXISTS ${FIXTURE}/${file} AND pass STREQUAL "new" OR NOT EXISTS ${FIXTURE}/${file} AND pass STREQUAL "had")
      continue()
    endif()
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
  if(pass STREQUAL "had")
    build(allowed all built_result built_out)
    set(expected_build ${expected})
  endif()
endforeach()

configure_from(${copy} allowed result out -DREFUSED=OFF)
foreach(stage "build|${built_result}" "configuration|${result}")
  fields("${stage}" stage_name stage_result)
  if(stage_name STREQUAL "build")
    set(stage_out "${built_out}")
    set(stage_expected ${expected_build})
  else()
    set(stage_out "${out}")
    set(stage_expected ${expected})
  endif()
  if(stage_result EQUAL 0)
    list(APPEND problems "the ${stage_name} went on though includes climb:\n${stage_out}")
    continue()
  endif()
  if(stage_name STREQUAL "build" AND stage_out MATCHES "Building CXX")
    list(APPEND problems "the build compiled before it stopped on the includes that climb:\n${stage_out}")
  endif()
  foreach(entry ${stage_expected})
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

# The ways round a text's reading, on a copy of their own: beta_core gets a
# source for each, which reaches alpha's header through a link in beta's
# folder (to alpha's folder, or to the header), a climbing path in a file of
# an ending the text check once did not read, a root given by a generator
# expression, a -I option or a source's own property, an absolute path or a
# macro; or alpha's header that the build made, or a header of a folder
# whose name begins with beta's. The floors below get a -I option each to
# the floor above.
set(copy ${BINARY}/opened_source)
file(REMOVE_RECURSE ${copy} ${BINARY}/opened)
file(COPY ${FIXTURE}/ DESTINATION ${copy})
set(core ${copy}/apps/beta/core)
file(CREATE_LINK ${copy}/apps/alpha/core ${core}/alpha_core SYMBOLIC)
file(CREATE_LINK ${copy}/apps/alpha/core/Alpha.h ${core}/Linked.h SYMBOLIC)
foreach(ending inc ipp hh)
  file(WRITE ${core}/Climbs.${ending} "#include \"../../alpha/core/Alpha.h\"\n")
endforeach()
set(like_named ${copy}/apps/betamore/core/More.h)
file(WRITE ${like_named} "#pragma once\ninline int more() { return 0; }\n")
file(MAKE_DIRECTORY ${BINARY}/opened)
file(REAL_PATH ${BINARY}/opened made_root)
set(made ${made_root}/apps/alpha/made/AlphaMade.h)
# the target | its source | what the source holds before its function | the
# call that needs the header | the header it reaches
set(beta "beta_core|apps/beta/core")
set(opened
  "${beta}/ByLinkedFolder.cpp|#include \"beta/core/alpha_core/Alpha.h\"|alpha()|apps/alpha/core/Alpha.h"
  "${beta}/ByLinkedHeader.cpp|#include \"beta/core/Linked.h\"|alpha()|apps/alpha/core/Alpha.h"
  "${beta}/ByInc.cpp|#include \"beta/core/Climbs.inc\"|alpha()|apps/alpha/core/Alpha.h"
  "${beta}/ByIpp.cpp|#include \"beta/core/Climbs.ipp\"|alpha()|apps/alpha/core/Alpha.h"
  "${beta}/ByHh.cpp|#include \"beta/core/Climbs.hh\"|alpha()|apps/alpha/core/Alpha.h"
  "${beta}/ByGeneratorExpression.cpp|#include \"Alpha.h\"|alpha()|apps/alpha/core/Alpha.h"
  "${beta}/ByOption.cpp|#include \"core/Alpha.h\"|alpha()|apps/alpha/core/Alpha.h"
  "${beta}/BySourceRoot.cpp|#include \"alpha/core/Alpha.h\"|alpha()|apps/alpha/core/Alpha.h"
  "${beta}/ByAbsolutePath.cpp|#include \"${copy}/apps/alpha/core/Alpha.h\"|alpha()|apps/alpha/core/Alpha.h"
  "${beta}/ByMacro.cpp|#define ACROSS \"../../alpha/core/Alpha.h\"\n#include ACROSS|alpha()|apps/alpha/core/Alpha.h"
  "${beta}/ByMadeHeader.cpp|#include \"${made}\"|alphaMade()|${made}"
  "${beta}/ByLikeNamedFolder.cpp|#include \"${like_named}\"|more()|apps/betamore/core/More.h"
  "exports_common|apps/exports/common/core/ByOption.cpp|#include \"core/Alpha.h\"|alpha()|apps/alpha/core/Alpha.h"
  "base|shared/base/ByOption.cpp|#include \"common/core/Common.h\"|common()|apps/exports/common/core/Common.h"
  "sys|platform/sys/ByOption.cpp|#include \"base/Base.h\"|base()|shared/base/Base.h")
file(WRITE ${copy}/added.cmake "
target_include_directories(beta_core PRIVATE $<$<BOOL:ON>:${copy}/apps/alpha/core>)
set_source_files_properties(${core}/BySourceRoot.cpp TARGET_DIRECTORY beta_core
  PROPERTIES INCLUDE_DIRECTORIES ${copy}/apps)
target_compile_options(beta_core PRIVATE -I${copy}/apps/alpha)
target_compile_options(exports_common PRIVATE -I${copy}/apps/alpha)
target_compile_options(base PRIVATE -I${copy}/apps/exports)
target_compile_options(sys PRIVATE -I${copy}/shared)
")
set(targets "")
foreach(entry ${opened})
  fields("${entry}" target source text call header)
  get_filename_component(stem ${source} NAME_WE)
  file(WRITE ${copy}/${source} "${text}\nint ${stem}() { return ${call}; }\n")
  if(NOT target STREQUAL "beta_core")
    file(APPEND ${copy}/added.cmake "target_sources(${target} PRIVATE ${copy}/${source})\n")
  endif()
  list(APPEND targets ${target})
  get_filename_component(dir_${target} ${source} DIRECTORY)
  string(REGEX REPLACE "/core$" "" dir_${target} "${dir_${target}}")
endforeach()
list(REMOVE_DUPLICATES targets)

configure_from(${copy} opened result out -DCHECKS=OFF)
if(NOT result EQUAL 0)
  list(APPEND problems "the project with no include check did not configure:\n${out}")
endif()
build(opened "${targets}" result out)
if(NOT result EQUAL 0)
  list(APPEND problems "the sources the targets get do not reach their headers:\n${out}")
else()
  message(STATUS "with no include check, every way round the text's reading reaches its header")
endif()
# Every target's link is tried (-k), each stopped by what its own sources opened.
configure_from(${copy} opened result out -DCHECKS=OPENED)
build(opened "${targets};--;-k" result out)
foreach(target ${targets})
  if(EXISTS ${BINARY}/opened/${dir_${target}}/lib${target}.a)
    list(APPEND problems "${target} was linked though its sources opened a header across the floors")
  endif()
endforeach()
foreach(entry ${opened})
  fields("${entry}" target source text call header)
  escape("${source}: ${header}" pattern)
  if(NOT out MATCHES "\n *${pattern}")
    list(APPEND problems "the check did not name ${source} opening ${header}:\n${out}")
  else()
    message(STATUS "${source} opens ${header}: refused")
  endif()
endforeach()
if(out MATCHES "\n *[^\n]*(Beta|Base|Common|Sys)\\.cpp: ")
  list(APPEND problems "the check refused what the project's own sources open:\n${out}")
endif()

# A program's link is read as a library's: alpha gets a source that opens
# beta's header the build made, alone in the project.
set(made ${made_root}/apps/beta/made/BetaMade.h)
set(source apps/alpha/ByProgram.cpp)
file(WRITE ${copy}/${source} "#include \"${made}\"\nint byProgram() { return betaMade(); }\n")
file(WRITE ${copy}/added.cmake "target_sources(alpha PRIVATE ${copy}/${source})\n")
foreach(checks OFF OPENED)
  configure_from(${copy} opened result out -DCHECKS=${checks})
  file(REMOVE ${BINARY}/opened/programs/alpha)
  build(opened alpha result out)
  escape("${source}: ${made}" pattern)
  if(checks STREQUAL "OFF" AND NOT result EQUAL 0)
    list(APPEND problems "alpha with ${source} did not build with no include check:\n${out}")
  elseif(checks STREQUAL "OPENED" AND (EXISTS ${BINARY}/opened/programs/alpha OR NOT out MATCHES "\n *${pattern}"))
    list(APPEND problems "the program alpha was linked though ${source} opened ${made}:\n${out}")
  endif()
endforeach()
message(STATUS "${source} opens ${made}: refused")

# An object whose dependency file is gone says nothing of what it opened.
set(facts ${BINARY}/opened/zidide_opened/base.cmake)
file(READ ${facts} text)
string(REGEX REPLACE "set\\(OBJECTS [^\n]*" "set(OBJECTS ${BINARY}/opened/Gone.cpp.o)" text "${text}")
file(WRITE ${BINARY}/opened/gone.cmake "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -DINFO=${BINARY}/opened/gone.cmake -P ${CMAKE_DIR}/ZidideOpened.cmake
                        -- ${CMAKE_COMMAND} -E true
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
escape("${BINARY}/opened/Gone.cpp.o: no dependency file" pattern)
if(result EQUAL 0 OR NOT out MATCHES "${pattern}")
  list(APPEND problems "the check let a link by though an object's dependency file is gone:\n${out}")
endif()

# With nothing refused the link runs, and a link that fails stops the build.
string(REGEX REPLACE "set\\(OBJECTS [^\n]*" "set(OBJECTS \"\")" text "${text}")
file(WRITE ${BINARY}/opened/none.cmake "${text}")
set(linked ${BINARY}/opened/linked.stamp)
file(REMOVE ${linked})
foreach(link "touch|0" "false|1")
  fields("${link}" command failed)
  execute_process(COMMAND ${CMAKE_COMMAND} -DINFO=${BINARY}/opened/none.cmake -P ${CMAKE_DIR}/ZidideOpened.cmake
                          -- ${CMAKE_COMMAND} -E ${command} ${linked}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed AND (result EQUAL 0 OR NOT out MATCHES "stopped"))
    list(APPEND problems "the check let a link by though it failed:\n${out}")
  elseif(NOT failed AND (NOT result EQUAL 0 OR NOT EXISTS ${linked}))
    list(APPEND problems "the check did not run the link though nothing was refused:\n${out}")
  endif()
endforeach()

# A source tree under /usr has its files read though the system's headers
# (under /usr) are not: here the tree is /usr/include, whose stdlib.h lies
# outside every floor.
set(object ${BINARY}/opened/Under.cpp.o)
file(WRITE ${object}.d "${object}: /usr/include/stdio.h \\\n /usr/include/stdlib.h\n")
string(REGEX REPLACE "set\\(OBJECTS [^\n]*" "set(OBJECTS ${object})" under "${text}")
string(REGEX REPLACE "set\\(SOURCE_DIR [^\n]*" "set(SOURCE_DIR /usr/include)" under "${under}")
file(WRITE ${BINARY}/opened/under.cmake "${under}")
execute_process(COMMAND ${CMAKE_COMMAND} -DINFO=${BINARY}/opened/under.cmake -P ${CMAKE_DIR}/ZidideOpened.cmake
                        -- ${CMAKE_COMMAND} -E true
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0 OR NOT out MATCHES "\n *stdio\\.h: stdlib\\.h")
  list(APPEND problems "the check passed over a tree under /usr:\n${out}")
endif()

# A generator that drops the dependency files once it has read them leaves
# the check nothing to read: the configuration stops.
find_program(NINJA ninja)
if(NINJA)
  configure_from(${FIXTURE} ninja result out -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA})
  if(result EQUAL 0 OR NOT out MATCHES "which the Ninja generator does not keep")
    list(APPEND problems "the configuration for Ninja went on without the dependency files:\n${out}")
  endif()
endif()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
