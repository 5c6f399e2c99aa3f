# Fails when a folder includes a header from a folder it may not use. The
# arrows are those of cmake/layers.cmake (qen_uses_<folder>); no folder
# reaches into tests/ or bench/, and the Qt-free folders (qen_qt_free)
# include no Qt header.
#
#   cmake -DSOURCE_DIR=<tree> -DLAYERS=<layers.cmake> -P check_includes.cmake
#
# Each forbidden include is reported as "file:line: includes folder/", or as
# "file:line: includes QName" for a Qt header in a Qt-free folder.

cmake_minimum_required(VERSION 3.20)

include(${LAYERS})
foreach(folder IN LISTS qen_folders)
  set(may_use_${folder} ${folder} ${qen_uses_${folder}})
endforeach()

set(forbidden 0)
foreach(subsystem IN LISTS qen_folders)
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
      if(subsystem IN_LIST qen_qt_free AND included MATCHES "^Q")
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
