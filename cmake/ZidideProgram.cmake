# How a program of the suite is built, and the rules that keep the programs
# apart: a program shares with another only through the shared libraries
# (shared/, platform/, apps/exports/common), never by linking the other's
# and never by including its headers.

# The programs share one program folder, as on an installed system: each
# finds "ZidideV5.INI", "Data2" and the help folder beside itself, so a data
# folder registered in Curmond is the one every program opens.
set(ZIDIDE_PROGRAM_FOLDER ${CMAKE_BINARY_DIR}/programs)

# Each program includes from a folder of its own in the build, which holds
# its source folder and nothing else (zidide_include_root), so a header of
# another program is not found. The shared floor includes from shared/ and
# platform/*/include only.
set(ZIDIDE_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# zidide_include_root(<root> <folder> <from>): puts a link to <folder> into
# the include root <root>, under the path <folder> has from <from>, so that
# "belvick/core/SlipEntry.h" is spelled as it is from apps/.
function(zidide_include_root root folder from)
  file(RELATIVE_PATH spelled ${from} ${folder})
  get_filename_component(parent ${root}/${spelled} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${folder} ${root}/${spelled} SYMBOLIC)
endfunction()

# zidide_add_program(<name> ...) adds, from the program's folder:
#   <name>_core        core/*.cpp: its logic, tested without a window, when
#                      there is a core/; it links CORE_LIBS;
#   <name>_core_tests  core/tests/*.cpp;
#   <name>_ui          ui/*.cpp: its windows, when there is a ui/; it links
#                      <name>_core (when there is one) and UI_LIBS;
#   <name>             main.cpp, linked to <name>_ui, else to PROGRAM_LIBS,
#                      built into the one program folder of the suite
#                      (ZIDIDE_PROGRAM_FOLDER);
#   <name>_tests       tests/*.cpp, the window tests, built after <name> and
#                      told where it is (<NAME>_EXE);
#   <name>_<tool>      each tools/*shots.cpp, a screenshot tool to look at the
#                      windows under xvfb-run (not a test, not built by all).
# INCLUDE_ROOT is the folder the program's includes are spelled from (default
# apps); its targets include from ${ZIDIDE_INCLUDE_ROOTS}/<name>, which holds
# the program's folder alone, and from what they link. The tests link
# TEST_LIBS and see TEST_INCLUDES (the shared libraries' fixtures) and
# TEST_DEFINES; the window tests also see core/tests. The screenshot tools
# link SHOTS_LIBS and see SHOTS_INCLUDES.
function(zidide_add_program name)
  cmake_parse_arguments(P "" "INCLUDE_ROOT"
    "CORE_LIBS;UI_LIBS;PROGRAM_LIBS;TEST_LIBS;TEST_INCLUDES;TEST_DEFINES;SHOTS_LIBS;SHOTS_INCLUDES" ${ARGN})
  if(NOT P_INCLUDE_ROOT)
    set(P_INCLUDE_ROOT ${CMAKE_SOURCE_DIR}/apps)
  endif()
  set(CMAKE_AUTOMOC ON)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  string(TOUPPER ${name} upper)
  set(root ${ZIDIDE_INCLUDE_ROOTS}/${name})
  zidide_include_root(${root} ${dir} ${P_INCLUDE_ROOT})

  file(GLOB core_sources CONFIGURE_DEPENDS ${dir}/core/*.cpp ${dir}/core/*.h)
  if(core_sources)
    add_library(${name}_core STATIC ${core_sources})
    target_include_directories(${name}_core PUBLIC ${root})
    target_link_libraries(${name}_core PUBLIC ${P_CORE_LIBS})
    file(GLOB core_tests CONFIGURE_DEPENDS ${dir}/core/tests/*.cpp)
    if(core_tests)
      zidide_add_tests(${name}_core_tests SOURCES ${core_tests} LIBS ${name}_core ${P_TEST_LIBS} Qt6::Test)
      target_include_directories(${name}_core_tests PRIVATE ${P_TEST_INCLUDES})
      target_compile_definitions(${name}_core_tests PRIVATE ${P_TEST_DEFINES})
    endif()
  endif()

  file(GLOB ui_sources CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h)
  if(ui_sources)
    add_library(${name}_ui STATIC ${ui_sources})
    target_include_directories(${name}_ui PUBLIC ${root})
    if(TARGET ${name}_core)
      target_link_libraries(${name}_ui PUBLIC ${name}_core)
    endif()
    target_link_libraries(${name}_ui PUBLIC ${P_UI_LIBS})
    set(window_libs ${name}_ui)
  else()
    set(window_libs ${P_PROGRAM_LIBS})
  endif()

  add_executable(${name} ${dir}/main.cpp)
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PRIVATE ${window_libs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZIDIDE_PROGRAM_FOLDER})
  set_property(GLOBAL APPEND PROPERTY ZIDIDE_PROGRAMS ${name})

  file(GLOB window_tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(window_tests)
    zidide_add_tests(${name}_tests SOURCES ${window_tests} LIBS ${window_libs} ${P_TEST_LIBS} Qt6::Test)
    target_include_directories(${name}_tests PRIVATE ${root} ${P_TEST_INCLUDES} ${dir}/core/tests)
    target_compile_definitions(${name}_tests PRIVATE ${P_TEST_DEFINES} ${upper}_EXE="$<TARGET_FILE:${name}>")
    add_dependencies(${name}_tests ${name})
  endif()

  file(GLOB tools CONFIGURE_DEPENDS ${dir}/tools/*shots.cpp)
  foreach(tool ${tools})
    get_filename_component(stem ${tool} NAME_WE)
    add_executable(${name}_${stem} EXCLUDE_FROM_ALL ${tool})
    target_link_libraries(${name}_${stem} PRIVATE ${window_libs} ${P_SHOTS_LIBS} Qt6::Test)
    target_include_directories(${name}_${stem} PRIVATE ${root} ${P_SHOTS_INCLUDES})
  endforeach()
endfunction()

# The program a target belongs to, from the folder it is defined in: the
# name of apps/<program> or apps/exports/<program>; empty for the shared
# floor and everything else.
function(zidide_program_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  set(program "")
  if(rel MATCHES "^apps/exports/common(/|$)")
  elseif(rel MATCHES "^apps/exports/([^/]+)")
    set(program ${CMAKE_MATCH_1})
  elseif(rel MATCHES "^apps/([^/]+)" AND NOT CMAKE_MATCH_1 STREQUAL "exports")
    set(program ${CMAKE_MATCH_1})
  endif()
  set(${out} "${program}" PARENT_SCOPE)
endfunction()

function(zidide_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    zidide_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets of the source tree that are built (not custom targets).
function(zidide_built_targets out)
  zidide_targets_in(${CMAKE_SOURCE_DIR} targets)
  set(built "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "UTILITY")
      list(APPEND built ${target})
    endif()
  endforeach()
  set(${out} "${built}" PARENT_SCOPE)
endfunction()

# Refuses the configuration when a target of one program links a library of
# another, or a target of the shared floor (shared/, platform/,
# apps/exports/common) links one of a program. Run after every target is
# defined.
function(zidide_check_program_links)
  zidide_built_targets(targets)
  set(problems "")
  foreach(target ${targets})
    zidide_floor_of(${target} level folder)
    if(level STREQUAL "")
      continue()
    endif()
    zidide_program_of(${target} owner)
    set(floor FALSE)
    if(level LESS 3)
      set(floor TRUE)
    endif()
    set(links "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(items ${target} ${property})
      if(items)
        list(APPEND links ${items})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES links)
    foreach(item ${links})
      if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
        set(item ${CMAKE_MATCH_1})
      endif()
      if(NOT TARGET ${item})
        continue()
      endif()
      get_target_property(imported ${item} IMPORTED)
      if(imported)
        continue()
      endif()
      zidide_program_of(${item} other)
      if(other STREQUAL "" OR other STREQUAL owner)
        continue()
      endif()
      if(floor)
        list(APPEND problems "${target} (shared) links ${item} of the program ${other}")
      else()
        list(APPEND problems "${target} (program ${owner}) links ${item} of the program ${other}")
      endif()
    endforeach()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "A program shares with another only through the shared libraries; "
      "move what both use into shared/ (or apps/exports/common):\n  ${text}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/ZidideIncludes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZidideCoreCalls.cmake)
set(ZIDIDE_OPENED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ZidideOpened.cmake)

# The floor of a target, by the folder it is defined in (0 platform/, 1
# shared/, 2 apps/exports/common, 3 a program), with the program's folder;
# empty for what stands on no floor (the benches).
function(zidide_floor_of target floor_var folder_var)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  zidide_program_of(${target} program)
  set(floor "")
  set(folder "")
  if(program AND rel MATCHES "^apps/exports/")
    set(floor 3)
    set(folder ${CMAKE_SOURCE_DIR}/apps/exports/${program})
  elseif(program)
    set(floor 3)
    set(folder ${CMAKE_SOURCE_DIR}/apps/${program})
  elseif(rel MATCHES "^platform(/|$)")
    set(floor 0)
  elseif(rel MATCHES "^shared(/|$)")
    set(floor 1)
  elseif(rel MATCHES "^apps/exports/common(/|$)")
    set(floor 2)
  endif()
  set(${floor_var} "${floor}" PARENT_SCOPE)
  set(${folder_var} "${folder}" PARENT_SCOPE)
endfunction()

# The folders of the source tree an include root reaches: the root itself
# and whatever a link under it points to (the roots of the build hold links
# only).
function(zidide_root_reaches root out)
  set(reached "")
  file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR} ${root})
  if(rel MATCHES "^\\.\\.(/|$)" OR IS_ABSOLUTE "${rel}")
    file(REAL_PATH ${root} real)
    list(APPEND reached ${real})
  endif()
  if(IS_DIRECTORY ${root})
    file(GLOB_RECURSE entries LIST_DIRECTORIES true ${root}/*)
    foreach(entry ${entries})
      if(IS_SYMLINK ${entry})
        file(REAL_PATH ${entry} real)
        list(APPEND reached ${real})
      endif()
    endforeach()
  endif()
  set(${out} "${reached}" PARENT_SCOPE)
endfunction()

# Whether one of two folders holds the other (or they are one).
function(zidide_folders_meet a b out)
  string(FIND "${a}/" "${b}/" ab)
  string(FIND "${b}/" "${a}/" ba)
  if(ab EQUAL 0 OR ba EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The include rule: a target's sources open, of the source tree, only its
# own program's folder and the floors below it. The link of every target on
# a floor stops on a file its sources opened elsewhere, by the compiler's
# dependency files (zidide_check_opened_files); before that, the
# configuration refuses an include root of a target (its own or one it
# links) that reaches another program's folder or a higher floor's, and a
# path that climbs ("..") past the folders its roots hold, in any source of
# a target's folder (tests, benches and headers included), which the build
# checks again whenever a source changes, before anything is compiled. Run
# after every target is defined.
function(zidide_check_program_includes)
  zidide_built_targets(built)
  zidide_check_include_roots(${built})
  zidide_check_climbing_includes(${built})
  zidide_check_opened_files(${built})
endfunction()

# Every link of a target on a floor first reads what the compiler opened for
# its objects (ZidideOpened.cmake): the link is launched through the check,
# which gets the target's facts from a file the generation writes.
function(zidide_check_opened_files)
  if(NOT CMAKE_GENERATOR MATCHES "Makefiles")
    message(FATAL_ERROR "The include check reads the compiler's dependency files beside the "
      "objects, which the ${CMAKE_GENERATOR} generator does not keep; configure with "
      "-G \"Unix Makefiles\".")
  endif()
  foreach(target ${ARGN})
    zidide_floor_of(${target} floor own)
    get_target_property(type ${target} TYPE)
    if(floor STREQUAL "" OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    if(own)
      file(RELATIVE_PATH own ${CMAKE_SOURCE_DIR} ${own})
    endif()
    get_target_property(base ${target} BINARY_DIR)
    set(info ${CMAKE_BINARY_DIR}/zidide_opened/${target}.cmake)
    file(GENERATE OUTPUT ${info} CONTENT "set(TARGET ${target})
set(FLOOR ${floor})
set(OWN \"${own}\")
set(SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
set(BINARY_DIR \"${CMAKE_BINARY_DIR}\")
set(BASE \"${base}\")
set(RANLIB \"${CMAKE_RANLIB}\")
set(OBJECTS \"$<TARGET_OBJECTS:${target}>\")
set(CORE_CALLS $<TARGET_EXISTS:zidide_core_calls>)
")
    set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK
      "\"${CMAKE_COMMAND}\" \"-DINFO=${info}\" -P \"${ZIDIDE_OPENED_SCRIPT}\" --")
  endforeach()
endfunction()

# The include roots of a target: its own and those of every target it links,
# through theirs, as absolute folders; the roots of imported targets left out.
function(zidide_roots_of target out)
  get_target_property(roots ${target} INCLUDE_DIRECTORIES)
  if(NOT roots)
    set(roots "")
  endif()
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending "")
  endif()
  set(seen "")
  while(pending)
    list(POP_FRONT pending item)
    if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(item ${CMAKE_MATCH_1})
    endif()
    if(NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(more ${item} INTERFACE_INCLUDE_DIRECTORIES)
    if(more)
      list(APPEND roots ${more})
    endif()
    get_target_property(more ${item} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND pending ${more})
    endif()
  endwhile()
  get_target_property(dir ${target} SOURCE_DIR)
  zidide_paths_from(${dir} roots ${roots})
  set(${out} "${roots}" PARENT_SCOPE)
endfunction()

# zidide_paths_from(<folder> <out> <path>...): the paths made absolute from
# <folder>, each once; generator expressions other than BUILD_INTERFACE left
# out.
function(zidide_paths_from folder out)
  set(paths "")
  foreach(path ${ARGN})
    if(path MATCHES "^\\$<BUILD_INTERFACE:(.+)>$")
      set(path ${CMAKE_MATCH_1})
    elseif(path MATCHES "\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${path})
      set(path ${folder}/${path})
    endif()
    list(APPEND paths ${path})
  endforeach()
  list(REMOVE_DUPLICATES paths)
  set(${out} "${paths}" PARENT_SCOPE)
endfunction()

# Refuses a target on a floor whose include roots reach another program's
# folder or a higher floor's.
function(zidide_check_include_roots)
  set(built ${ARGN})
  # The folders a floor guards: shared/, apps/exports/common and each program's.
  set(guarded "${CMAKE_SOURCE_DIR}/shared|1" "${CMAKE_SOURCE_DIR}/apps/exports/common|2")
  foreach(target ${built})
    zidide_floor_of(${target} floor folder)
    if(folder)
      list(APPEND guarded "${folder}|3")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES guarded)

  set(problems "")
  foreach(target ${built})
    zidide_floor_of(${target} floor own)
    if(floor STREQUAL "")
      continue()
    endif()
    zidide_roots_of(${target} roots)
    foreach(root ${roots})
      string(FIND "${root}/" "${CMAKE_SOURCE_DIR}/" in_source)
      string(FIND "${root}/" "${CMAKE_BINARY_DIR}/" in_build)
      if(NOT in_source EQUAL 0 AND NOT in_build EQUAL 0)
        continue()
      endif()
      string(MD5 key "${root}")
      if(NOT DEFINED reaches_${key})
        zidide_root_reaches(${root} reaches_${key})
      endif()
      set(across "")
      foreach(reached ${reaches_${key}})
        foreach(entry ${guarded})
          string(REPLACE "|" ";" fields "${entry}")
          list(GET fields 0 folder)
          list(GET fields 1 level)
          if(folder STREQUAL own OR NOT (level GREATER floor OR level EQUAL 3))
            continue()
          endif()
          zidide_folders_meet(${reached} ${folder} meet)
          if(meet)
            file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${folder})
            list(APPEND across ${shown})
          endif()
        endforeach()
      endforeach()
      if(across)
        list(REMOVE_DUPLICATES across)
        list(JOIN across ", " across)
        list(APPEND problems "${target} includes from ${root}, which reaches ${across}")
      endif()
    endforeach()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "A target includes from its own folder, the floors below it and what it "
      "links; give it the folder it needs, not one that holds another program's or a higher floor's:\n  ${text}")
  endif()
endfunction()

# Refuses an include that climbs in any source of the targets' folders, at
# the configuration and in the build, before anything is compiled.
function(zidide_check_climbing_includes)
  set(built ${ARGN})
  set(folders "")
  set(sources "")
  foreach(target ${built})
    get_target_property(dir ${target} SOURCE_DIR)
    list(APPEND folders ${dir})
    get_target_property(listed ${target} SOURCES)
    zidide_paths_from(${dir} listed ${listed})
    list(APPEND sources ${listed})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(JOIN ZIDIDE_SOURCE_ENDINGS "|" endings)
  foreach(folder ${folders})
    list(TRANSFORM ZIDIDE_SOURCE_ENDINGS PREPEND ${folder}/*. OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${patterns})
    list(APPEND sources ${found})
  endforeach()
  set(checked "")
  foreach(source ${sources})
    string(FIND "${source}" "${CMAKE_BINARY_DIR}/" in_build)
    if(in_build EQUAL 0 OR NOT EXISTS ${source} OR NOT source MATCHES "\\.(${endings})$")
      continue()
    endif()
    list(APPEND checked ${source})
  endforeach()
  list(REMOVE_DUPLICATES checked)
  zidide_refuse_climbing_includes(${checked})

  set(list_file ${CMAKE_BINARY_DIR}/zidide_includes/sources.txt)
  list(JOIN checked "\n" text)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${text}\n" @ONLY)
  set(stamp ${CMAKE_BINARY_DIR}/zidide_includes/checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCES=${list_file} -DSTAMP=${stamp} -P ${ZIDIDE_INCLUDES_SCRIPT}
    DEPENDS ${checked} ${list_file} ${ZIDIDE_INCLUDES_SCRIPT}
    COMMENT "Checking that no include climbs out of its root"
    VERBATIM)
  add_custom_target(zidide_includes DEPENDS ${stamp})
  foreach(target ${built})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      add_dependencies(${target} zidide_includes)
    endif()
  endforeach()
endfunction()

# zidide_cp932_files(<target> <source folder> <name>...): a target (built by
# default) that writes each <name> into the programs' folder in code page
# 932 from <source folder>/<name>.txt, its sub-folders made as needed.
function(zidide_cp932_files target source)
  set(outputs)
  foreach(name ${ARGN})
    get_filename_component(folder ${name} DIRECTORY)
    add_custom_command(OUTPUT ${ZIDIDE_PROGRAM_FOLDER}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ZIDIDE_PROGRAM_FOLDER}/${folder}
      COMMAND cp932_file ${source}/${name}.txt ${ZIDIDE_PROGRAM_FOLDER}/${name}
      DEPENDS cp932_file ${source}/${name}.txt
      COMMENT "Writing ${name} beside the programs")
    list(APPEND outputs ${ZIDIDE_PROGRAM_FOLDER}/${name})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
