# Run by each test executable's build (skybase_test): lists the executable's
# test suites and writes the CTest file that registers each suite as one test,
# "<executable>.<suite>", which runs the suite's cases in one process.
#
#   cmake -D EXE=<file> -D NAME=<executable> -D WORKDIR=<dir> -D OUT=<file>
#         -P cmake/TestSuites.cmake
#
# A suite whose every case skips (GTEST_SKIP) counts as skipped; a suite with a
# skipped case and a failed one fails, since the skip pattern must end the
# output.
foreach(var EXE NAME WORKDIR OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "TestSuites.cmake: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(count 0)
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with the dot (a typed or
  # parameterised suite adds "  # TypeParam = ..."); case lines are indented.
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(test "${NAME}.${suite}")
    string(APPEND script
      "add_test([=[${test}]=] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([=[${test}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
      " SKIP_REGULAR_EXPRESSION \"\\\\[  PASSED  \\\\] 0 tests\\\\.\\n(\\\\[  SKIPPED \\\\] [^\\n]*\\n)+$\")\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${EXE} lists no test suite")
endif()
file(WRITE "${OUT}" "${script}")
