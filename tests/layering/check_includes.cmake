# Fails when a subsystem includes a header from a folder it may not use:
# dependencies point one way (app -> viewer, search; viewer, cli -> search;
# everything -> platform), and no subsystem reaches into tests/ or bench/.
#
#   cmake -DSOURCE_DIR=<tree> -P check_includes.cmake
#
# Each forbidden include is reported as "file:line: includes folder/".

cmake_minimum_required(VERSION 3.20)

set(subsystems platform search viewer cli app)
set(may_use_platform platform)
set(may_use_search search platform)
set(may_use_viewer viewer search platform)
set(may_use_cli cli search platform)
set(may_use_app app viewer search platform)

set(forbidden 0)
foreach(subsystem IN LISTS subsystems)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${subsystem}/*.h ${SOURCE_DIR}/${subsystem}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${SOURCE_DIR}/${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
        continue()
      endif()
      set(included ${CMAKE_MATCH_1})
      string(REGEX REPLACE "/.*" "" folder "${included}")
      if(included MATCHES "^\\.\\./")
        set(folder "..")
      elseif(NOT included MATCHES "/" OR NOT IS_DIRECTORY ${SOURCE_DIR}/${folder}
             OR folder IN_LIST may_use_${subsystem})
        continue()
      endif()
      message("${file}:${number}: includes ${folder}/")
      math(EXPR forbidden "${forbidden} + 1")
    endforeach()
  endforeach()
endforeach()

if(forbidden GREATER 0)
  message(FATAL_ERROR "${forbidden} include(s) against the layering")
endif()
