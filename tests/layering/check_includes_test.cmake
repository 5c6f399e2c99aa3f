# The layering check on a small tree: it reports each forbidden include and
# lets the allowed ones pass.
#
#   cmake -DCHECK=<check_includes.cmake> -DLAYERS=<layers.cmake> -DWORK_DIR=<scratch dir> -P check_includes_test.cmake

cmake_minimum_required(VERSION 3.20)

set(tree ${WORK_DIR}/tree)
file(REMOVE_RECURSE ${tree})
foreach(folder system platform search viewer cli app tests)
  file(MAKE_DIRECTORY ${tree}/${folder})
endforeach()

function(source path)
  list(JOIN ARGN "\n" text)
  file(WRITE ${tree}/${path} "${text}\n")
endfunction()

source(system/file_reader.cpp "#include \"system/file_reader.h\"" "#include \"platform/window.h\"" "#include <QFile>")
source(platform/window.cpp "#include \"platform/window.h\"" "#include <QWidget>" "#include \"search/matcher.h\"")
source(search/run.h "#pragma once" "#include \"app/program.h\"" "#include \"viewer/viewer_window.h\"")
source(search/scan.cpp "#include <ext/pb_ds/tree_policy.hpp>" "#include \"system/file_reader.h\""
       "#include \"platform/window_system.h\"" "#include <QElapsedTimer>" "#include \"platform/fonts.h\"")
source(viewer/window.cpp "#include \"search/matcher.h\"" "  #  include <app/main_window.h>"
       "#include \"platform/window_system.h\"" "#include \"system/ansi_text.h\"" "#include <QWidget>")
source(cli/main.cpp "#include \"app/startup.h\"" "#include \"tests/support/temp_tree.h\""
       "#include \"system/dos_pattern.h\"" "#include <QString>")
source(app/main.cpp "#include \"viewer/viewer_window.h\"" "#include \"cli/command_line.h\"" "#include \"../search/scan.h\"")
source(tests/any_test.cpp "#include \"app/program.h\"")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DLAYERS=${LAYERS} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "[a-z_/]+\\.(h|cpp):[0-9]+: includes [A-Za-z_./]+" reported "${out}${err}")
list(SORT reported)
set(expected
  "app/main.cpp:2: includes cli/"
  "app/main.cpp:3: includes ../"
  "cli/main.cpp:1: includes app/"
  "cli/main.cpp:2: includes tests/"
  "cli/main.cpp:4: includes QString"
  "platform/window.cpp:3: includes search/"
  "search/run.h:2: includes app/"
  "search/run.h:3: includes viewer/"
  "search/scan.cpp:3: includes platform/"
  "search/scan.cpp:4: includes QElapsedTimer"
  "search/scan.cpp:5: includes platform/"
  "system/file_reader.cpp:2: includes platform/"
  "system/file_reader.cpp:3: includes QFile"
  "viewer/window.cpp:2: includes app/")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with forbidden includes")
endif()
if(NOT reported STREQUAL expected)
  list(JOIN reported "\n  " got)
  message(FATAL_ERROR "reported:\n  ${got}")
endif()
