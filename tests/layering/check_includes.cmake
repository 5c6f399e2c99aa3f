# Fails when a subsystem includes a header from a folder it may not use:
# dependencies point one way (app -> viewer, search; viewer, cli -> search;
# everything -> platform), and no subsystem reaches into tests/ or bench/.
# search/ and cli/ link no Qt library, so of platform/ they may include only
# the headers of the Qt-free sources that platform/CMakeLists.txt names in
# qt_free_sources, and no Qt header at all.
#
#   cmake -DSOURCE_DIR=<tree> -P check_includes.cmake
#
# Each forbidden include is reported as "file:line: includes folder/", or as
# "file:line: includes folder/name.h" for a header of an allowed folder that
# is out of reach.

cmake_minimum_required(VERSION 3.20)

set(subsystems platform search viewer cli app)
set(may_use_platform platform)
set(may_use_search search platform)
set(may_use_viewer viewer search platform)
set(may_use_cli cli search platform)
set(may_use_app app viewer search platform)
set(window_free search cli)

# The Qt-free headers of platform/: one per source in qt_free_sources.
file(READ ${SOURCE_DIR}/platform/CMakeLists.txt platform_build)
if(NOT platform_build MATCHES "set\\(qt_free_sources([^)]*)\\)")
  message(FATAL_ERROR "platform/CMakeLists.txt names no qt_free_sources")
endif()
string(REGEX MATCHALL "[A-Za-z0-9_]+\\.cpp" qt_free_sources "${CMAKE_MATCH_1}")
set(window_free_platform_headers)
foreach(source IN LISTS qt_free_sources)
  string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
  list(APPEND window_free_platform_headers "platform/${header}")
endforeach()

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
      if(subsystem IN_LIST window_free
         AND (included MATCHES "^Q" OR (folder STREQUAL "platform" AND NOT included IN_LIST window_free_platform_headers)))
        message("${file}:${number}: includes ${included}")
        math(EXPR forbidden "${forbidden} + 1")
        continue()
      endif()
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
