# The layering check on a small tree: it reports each forbidden include and
# lets the allowed ones pass.
#
#   cmake -DCHECK=<check_includes.cmake> -DWORK_DIR=<scratch dir> -P check_includes_test.cmake

cmake_minimum_required(VERSION 3.20)

set(tree ${WORK_DIR}/tree)
file(REMOVE_RECURSE ${tree})
foreach(folder platform search viewer cli app tests)
  file(MAKE_DIRECTORY ${tree}/${folder})
endforeach()

function(source path)
  list(JOIN ARGN "\n" text)
  file(WRITE ${tree}/${path} "${text}\n")
endfunction()

source(platform/window.cpp "#include \"platform/window.h\"" "#include <QWidget>" "#include \"search/matching.h\"")
source(search/run.h "#pragma once" "#include \"app/program.h\"" "#include \"viewer/viewer_window.h\"")
source(search/scan.cpp "#include <ext/pb_ds/tree_policy.hpp>" "#include \"platform/file_reader.h\"")
source(viewer/window.cpp "#include \"search/matching.h\"" "  #  include <app/main_window.h>")
source(cli/main.cpp "#include \"app/startup.h\"" "#include \"tests/support/temp_tree.h\"")
source(app/main.cpp "#include \"viewer/viewer_window.h\"" "#include \"cli/command_line.h\"" "#include \"../search/scan.h\"")
source(tests/any_test.cpp "#include \"app/program.h\"")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "[a-z_/]+\\.(h|cpp):[0-9]+: includes [a-z.]+/" reported "${out}${err}")
list(SORT reported)
set(expected
  "app/main.cpp:2: includes cli/"
  "app/main.cpp:3: includes ../"
  "cli/main.cpp:1: includes app/"
  "cli/main.cpp:2: includes tests/"
  "platform/window.cpp:3: includes search/"
  "search/run.h:2: includes app/"
  "search/run.h:3: includes viewer/"
  "viewer/window.cpp:2: includes app/")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with forbidden includes")
endif()
if(NOT reported STREQUAL expected)
  list(JOIN reported "\n  " got)
  message(FATAL_ERROR "reported:\n  ${got}")
endif()
