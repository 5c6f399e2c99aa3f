# Fails when a test program shows a case's parameter as raw bytes, as
# GoogleTest does for a type it cannot print ("GetParam() = 40-byte object
# <12-08 ...>", different in every build): the parameter type of every suite
# needs a PrintTo that tells its case in words.
#
#   cmake -DPROGRAMS="a|b|..." -P check_test_names.cmake

cmake_minimum_required(VERSION 3.20)

set(ENV{QT_QPA_PLATFORM} offscreen)
string(REPLACE "|" ";" programs "${PROGRAMS}")
set(unreadable 0)
foreach(program IN LISTS programs)
  execute_process(COMMAND ${program} --gtest_list_tests
                  RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} could not list its tests")
  endif()
  string(REGEX MATCHALL "[^\n]*GetParam\\(\\) = [0-9]+-byte object" shown "${listed}")
  foreach(line IN LISTS shown)
    string(STRIP "${line}" line)
    get_filename_component(name ${program} NAME)
    message("${name}: ${line}")
    math(EXPR unreadable "${unreadable} + 1")
  endforeach()
endforeach()

if(unreadable GREATER 0)
  message(FATAL_ERROR "${unreadable} test(s) show their parameter as raw bytes")
endif()
