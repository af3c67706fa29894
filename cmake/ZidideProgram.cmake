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

# Refuses the configuration when a target of one program links a library of
# another, or a target of the shared floor (shared/, platform/,
# apps/exports/common) links one of a program. Run after every target is
# defined.
function(zidide_check_program_links)
  zidide_targets_in(${CMAKE_SOURCE_DIR} targets)
  set(problems "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    zidide_program_of(${target} owner)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    set(floor FALSE)
    if(rel MATCHES "^(shared|platform|apps/exports/common)(/|$)")
      set(floor TRUE)
    endif()
    if(owner STREQUAL "" AND NOT floor)
      continue()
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
