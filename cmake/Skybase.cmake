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
  skybase_unity(${name})
endfunction()

# Headers whose includers compile outside unity groups: httplib's system
# headers define macros (NO_DATA, ...) that break the headers of a later file.
set(SKYBASE_UNITY_ALONE_WITH tests/support/LoopbackServer.h)
# Headers whose includers share unity groups only with each other:
#   TestObjects.h       orvel::testing hides GoogleTest's ::testing inside orvel
#   TextTable.h         its class orvel::TextTable is the alias of lang/Language.h
#   LanguageText.h      its inline orvel::detail::IsSpace is defined anew by
#                       lang/LanguagePack.cpp
set(SKYBASE_UNITY_APART
  tests/framework/runtime/util/TestObjects.h
  framework/graphics/TextTable.h
  framework/lang/LanguageText.h)

# skybase_unity(<target>)
# Compiles the target's C++ sources in unity groups of up to
# SKYBASE_UNITY_BATCH files (SKYBASE_UNITY), formed once the directory's
# CMakeLists.txt has been read. scripts/unity_groups.py keeps apart the files
# whose own names could meet and the includers of SKYBASE_UNITY_APART. The
# includers of SKYBASE_UNITY_ALONE_WITH, a file with SKIP_UNITY_BUILD_INCLUSION
# or compile options of its own, and any file the script leaves out compile on
# their own. The groups are formed at configure time, so a name added to a
# source since then can meet another file's in a group until cmake runs again
# (./test.sh always runs it).
function(skybase_unity name)
  if(SKYBASE_UNITY)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _skybase_unity_groups [[${name}]])")
  endif()
endfunction()

function(_skybase_unity_groups name)
  get_target_property(srcs ${name} SOURCES)
  get_target_property(dir ${name} SOURCE_DIR)
  set(files)
  foreach(src IN LISTS srcs)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
    get_source_file_property(skip ${path} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(options ${path} COMPILE_OPTIONS)
    get_source_file_property(defines ${path} COMPILE_DEFINITIONS)
    if(NOT skip AND NOT options AND NOT defines)
      list(APPEND files ${path})
    endif()
  endforeach()
  list(TRANSFORM SKYBASE_UNITY_APART PREPEND --apart= OUTPUT_VARIABLE apart)
  list(TRANSFORM SKYBASE_UNITY_ALONE_WITH PREPEND --alone-with= OUTPUT_VARIABLE alone)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity_groups.py --batch ${SKYBASE_UNITY_BATCH}
      ${alone} ${apart} ${files}
    OUTPUT_VARIABLE groups RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/unity_groups.py failed for ${name}")
  endif()
  string(REPLACE "\n" ";" groups "${groups}")
  foreach(line IN LISTS groups)
    if(line MATCHES "^([0-9]+)\t(.+)$")
      set_property(SOURCE ${CMAKE_MATCH_2} PROPERTY UNITY_GROUP ${name}_${CMAKE_MATCH_1})
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# skybase_no_pie(<target>)
# Links an executable that runs many times per build (a test executable runs
# once per test case) at a fixed address: the loader then has no relocations
# to apply to its large data (under the sanitizers, hundreds of megabytes),
# which takes about a third off the start of each test process, and linking
# is faster. The program itself and the tools stay position independent.
function(skybase_no_pie name)
  target_link_options(${name} PRIVATE -no-pie)
endfunction()

# skybase_pch(<target> [<header>])
# Precompiles a header of cmake/pch for a library with many sources
# (SKYBASE_PCH): Common.h (the standard library, sys::String and sys::Array)
# unless another is named.
function(skybase_pch name)
  set(header Common.h)
  if(ARGC GREATER 1)
    set(header ${ARGV1})
  endif()
  get_target_property(type ${name} TYPE)
  if(SKYBASE_PCH AND NOT type STREQUAL "INTERFACE_LIBRARY")
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
  endif()
endfunction()

# The precompiled headers the test executables reuse, each built once by an
# object library: cmake/pch/Tests.h (the common one and GoogleTest) for the
# tests of engine code, FrameworkTests.h over it for those of framework code
# and GameTests.h over that for those of game code.
function(_skybase_test_pch target header)
  if(TARGET ${target})
    return()
  endif()
  add_library(${target} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Tests.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gmock GTest::gtest)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
endfunction()

# The test precompiled header for a test of the libraries <deps>: the game
# one when one of them is or links game, else the framework one when one is or
# links framework, else the plain one.
function(_skybase_test_pch_for out)
  set(kind plain)
  foreach(dep IN LISTS ARGN)
    set(links ${dep})
    if(TARGET ${dep})
      get_target_property(interface ${dep} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND links ${interface})
      endif()
    endif()
    if(game IN_LIST links)
      set(kind game)
    elseif(framework IN_LIST links AND kind STREQUAL plain)
      set(kind framework)
    endif()
  endforeach()
  if(kind STREQUAL game)
    _skybase_test_pch(skybase_game_test_pch GameTests.h game test_support)
    set(${out} skybase_game_test_pch PARENT_SCOPE)
  elseif(kind STREQUAL framework)
    _skybase_test_pch(skybase_framework_test_pch FrameworkTests.h framework test_support)
    set(${out} skybase_framework_test_pch PARENT_SCOPE)
  else()
    _skybase_test_pch(skybase_test_pch Tests.h)
    set(${out} skybase_test_pch PARENT_SCOPE)
  endif()
endfunction()

# skybase_test(<name> DIR <folder> DEPS <libs>... EXCLUDE <sub-folders>...)
# One test executable per test folder; every TEST becomes its own CTest case.
function(skybase_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  # EXCLUDE: folders under DIR whose sources make a test executable of their own.
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${ARG_DIR}/${folder}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  # Each test process keeps its data in a folder of its own.
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/process/ProcessDataFolder.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest_main)
  skybase_no_pie(${name})
  if(SKYBASE_PCH)
    _skybase_test_pch_for(pch ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM ${pch})
  endif()
  skybase_unity(${name})
  if(SKYBASE_UNITY)
    # In a unity file each test source is an included file, and GCC reports
    # every TEST_F of a fixture in the source's anonymous namespace as a class
    # with a base "from a header" (-Wsubobject-linkage). No header of the
    # project opens an anonymous namespace, and the libraries keep the
    # warning for the product headers they include.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  skybase_test_suites(${name})
endfunction()

# skybase_test_suites(<target>)
# Registers each test suite of a GoogleTest executable as one CTest test,
# "<target>.<suite>", listed after each link (cmake/TestSuites.cmake). A
# suite's cases share one process, which starts once per suite instead of
# once per case: under the sanitizers the start of a game test executable
# costs more CPU than most of its cases. Each suite still starts in a
# process of its own, in the target's build folder.
function(skybase_test_suites name)
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${name}> -D NAME=${name}
      -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR} -D OUT=${suites} -P ${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake
    BYPRODUCTS ${suites}
    VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include}
    "if(EXISTS [==[${suites}]==])\n"
    "  include([==[${suites}]==])\n"
    "else()\n"
    "  add_test([=[${name}_NOT_BUILT]=] [=[${name}_NOT_BUILT]=])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# skybase_bench(<name> SOURCES <files>... DEPS <libs>...)
# Also registers a short smoke run so that CI proves every benchmark still runs;
# the smoke run asserts no timing.
function(skybase_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  skybase_no_pie(${name})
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
