# Helpers shared by every folder. Each library globs its own folder (with every
# subfolder), so adding a source file needs no edit of a CMakeLists.txt.

# skybase_library(<name> DIR <folder> [DEPS <libs>...] [PRIVATE_DEPS <libs>...])
function(skybase_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.c)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
  if(NOT srcs)
    # A folder without sources: only its headers and links.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# skybase_pch(<target>)
# Precompiles cmake/pch/Common.h (the standard library, sys::String and
# sys::Array) for a library with many sources (SKYBASE_PCH).
function(skybase_pch name)
  if(SKYBASE_PCH)
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/Common.h)
  endif()
endfunction()

# The one precompiled header every test executable reuses: the common one and
# GoogleTest (cmake/pch/Tests.h), built once by an object library.
function(skybase_test_pch)
  if(TARGET skybase_test_pch)
    return()
  endif()
  add_library(skybase_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Tests.cpp)
  target_include_directories(skybase_test_pch PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(skybase_test_pch PRIVATE GTest::gmock GTest::gtest)
  target_precompile_headers(skybase_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/Tests.h)
endfunction()

# skybase_test(<name> DIR <folder> DEPS <libs>...)
# One test executable per test folder; every TEST becomes its own CTest case.
function(skybase_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  # Each test process keeps its data in a folder of its own.
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/process/ProcessDataFolder.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest_main)
  if(SKYBASE_PCH)
    skybase_test_pch()
    target_precompile_headers(${name} REUSE_FROM skybase_test_pch)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "SKYBASE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# skybase_bench(<name> SOURCES <files>... DEPS <libs>...)
# Also registers a short smoke run so that CI proves every benchmark still runs;
# the smoke run asserts no timing.
function(skybase_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  if(SKYBASE_TESTS)
    add_test(NAME bench_smoke.${name}
      COMMAND ${name} --benchmark_min_time=0.001 --benchmark_filter=.)
    set_tests_properties(bench_smoke.${name} PROPERTIES LABELS bench)
  endif()
endfunction()

# skybase_fuzz(<name> DEPS <libs>...)
# A libFuzzer target fuzz_<name> built from tests/fuzz/<name>.cpp, which defines
# LLVMFuzzerTestOneInput; its seed inputs live in tests/fuzz/corpus/<name>/.
# Only in the fuzz build (SKYBASE_FUZZ, scripts/fuzz.sh).
function(skybase_fuzz name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, so a new library
# folder needs no edit of its parent.
macro(skybase_subdirs)
  file(GLOB _skybase_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _skybase_children)
  foreach(_c IN LISTS _skybase_children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_c} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_c}/CMakeLists.txt)
      add_subdirectory(${_c})
    endif()
  endforeach()
endmacro()
