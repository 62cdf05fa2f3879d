# Shared build helpers.

set(PET_ROOT ${CMAKE_SOURCE_DIR})

# Warnings for our own code; generated code opts out through pet_quiet_target.
# With PET_WERROR=ON a warning fails the build.
option(PET_WERROR "Treat compiler warnings as errors" OFF)

function(pet_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 reports overlapping copies inside std::string's own joins once they are inlined at
  # -O2 (a false alarm of its optimiser: the buffers never overlap), and out-of-bounds,
  # overflowing and over-reading ones in the same inlined copies of short strings (the tests'
  # `testsupport::sourceDir() + "/res/..."`, the libraries' vectors of names): whether these
  # fire depends on what else the unit inlines, so they come and go with the unity batches and
  # the precompiled headers. Clang and later GCCs keep the checks.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow
                                             -Wno-stringop-overread)
  endif()
  if(PET_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(pet_quiet_target target)
  target_compile_options(${target} PRIVATE -w)
endfunction()

# Adds every child folder of the current folder that has a CMakeLists.txt, in name order.
function(pet_add_child_dirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

find_package(GTest REQUIRED)
include(GoogleTest)

# The test, benchmark and fuzz programs find the checkout and the build tree at run time, from
# their own place (tests/support/TestFolders.h), as the client finds its packaged files: a define
# naming a folder would differ between two checkouts of one commit, and every compile line that
# carried one would miss ccache's results of the other. The library is made on first use, so that
# the fuzz tree builds it only with its targets.
function(pet_link_test_folders target)
  set(scope PRIVATE)
  if(ARGC GREATER 1)
    set(scope ${ARGV1})
  endif()
  if(NOT TARGET pet_test_folders)
    add_library(pet_test_folders STATIC ${PET_ROOT}/tests/support/TestFolders.cpp)
    target_link_libraries(pet_test_folders PUBLIC pet_data_folders)
    target_include_directories(pet_test_folders PUBLIC ${PET_ROOT}/tests)
    pet_warnings(pet_test_folders)
  endif()
  target_link_libraries(${target} ${scope} pet_test_folders)
endfunction()

# Test support code that many test programs list among their sources (the client driver of the
# road tests, the widget and data fixtures) is compiled once, into a library of its own that
# those programs link in its place: compiled in every program it cost a few seconds each time.
# Each entry: source, library, the libraries the support code itself uses.
set(PET_TEST_SUPPORT
  "tests/login/ClientDriver.cpp|pet_test_client_driver|app_startup devserver_lib devserver_http"
  "tests/uikit/UiKitFixture.cpp|pet_test_uikit_fixture|app_public app_tips"
  "tests/uikit/UiKitData.cpp|pet_test_uikit_data|pet_test_uikit_fixture app_public app_datacenter app"
  "tests/app/DataFixture.cpp|pet_test_data_fixture|app_datacenter app"
  "tests/battle/BattleWorld.cpp|pet_test_battle_world|app_battle"
  "tests/battle/BattleFixture.cpp|pet_test_battle_fixture|pet_test_battle_world app_battle")

function(pet_test_support_target target libs)
  target_link_libraries(${target} PUBLIC ${libs} GTest::gtest GTest::gmock)
  pet_link_test_folders(${target} PUBLIC)
  target_include_directories(${target} PUBLIC ${PET_ROOT}/tests)
  pet_warnings(${target})
endfunction()

# The sources of a test program, with shared support code swapped for its library (made on
# first use); sets <out>_SOURCES and <out>_LIBS in the caller.
function(pet_split_test_support out)
  set(sources)
  set(libs)
  foreach(src ${ARGN})
    get_filename_component(full ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(shared "")
    foreach(entry ${PET_TEST_SUPPORT})
      string(REPLACE "|" ";" parts "${entry}")
      list(GET parts 0 supportSource)
      list(GET parts 1 supportLib)
      list(GET parts 2 supportLibs)
      if(full STREQUAL "${PET_ROOT}/${supportSource}")
        if(NOT TARGET ${supportLib})
          add_library(${supportLib} STATIC ${full})
          string(REPLACE " " ";" supportLibs "${supportLibs}")
          pet_test_support_target(${supportLib} "${supportLibs}")
        endif()
        set(shared ${supportLib})
      endif()
    endforeach()
    if(shared)
      list(APPEND libs ${shared})
    else()
      list(APPEND sources ${src})
    endif()
  endforeach()
  set(${out}_SOURCES ${sources} PARENT_SCOPE)
  set(${out}_LIBS ${libs} PARENT_SCOPE)
endfunction()

# Swaps the shared support code among the sources of a target made by add_executable (the
# benchmark programs that drive the client as the road tests do) for its libraries.
function(pet_use_test_support target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(CMAKE_CURRENT_SOURCE_DIR ${dir})
  pet_split_test_support(own ${sources})
  if(own_LIBS)
    set_property(TARGET ${target} PROPERTY SOURCES ${own_SOURCES})
    target_link_libraries(${target} PRIVATE ${own_LIBS})
  endif()
endfunction()

# Optimisation of the code that is not hot in optimised builds. The screens, the protocol classes
# and the local server are most of the compile, and -O3 bought them nothing measurable over -O2
# (frames and road tests ran as fast) while costing a sixth more build time; the hot code (the
# battle engine, the engine layer's drawing, the table loading and filing) keeps the build type's
# -O3, which its benchmarks need. pet_cold_code() applies to the calling folder and below.
set(PET_COLD_OPTIMIZATION -O2 CACHE STRING "optimisation of the code that is not hot in the release build")
function(pet_cold_code)
  add_compile_options($<$<CONFIG:Release>:${PET_COLD_OPTIMIZATION}>)
endfunction()

# A target below a pet_cold_code() folder that is hot after all: back to -O3.
function(pet_hot_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O3>)
endfunction()

# A test program's own sources are compiled with less optimisation than the code they test: most
# of their build time goes into the many templates they instantiate and the optimiser, most of
# their run time into the libraries, which keep the build type's level (the support libraries
# above too, shared with the benchmarks). A debug build keeps its own level.
set(PET_TEST_OPTIMIZATION -O1 CACHE STRING "optimisation of the test programs' own sources in optimised builds")

# Precompiled headers for the test programs. Every test program parses gtest and gmock, and each
# road test (those that link the client driver) the driver's header, which brings in the local
# server and the client's start-up: most of their compile time. With PET_TEST_PCH=ON those
# headers are compiled once, by a holder target, and the programs reuse its result. A reused
# header must be built with the flags of the programs that load it, which is why the holders take
# the programs' options below. It is on where the unity build is (the release tree), which
# compiles everything once anyway; development trees keep it off, so that the header hides no
# missing include, and so do the clang trees' presets: clang's header holds the folder it was made
# in, so another folder's build of the same commit would miss every test program in the cache.
option(PET_TEST_PCH "Compile the headers every test program parses once and reuse them" ${PET_UNITY})
set(PET_TEST_PCH_COMMON <gtest/gtest.h> <gmock/gmock.h> <algorithm> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <sstream> <string> <vector>)

# The options a test program's own sources are compiled with (shared with the holders).
function(pet_test_compile_options target)
  pet_link_test_folders(${target})
  target_include_directories(${target} PRIVATE ${PET_ROOT}/tests)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${PET_TEST_OPTIMIZATION}>)
  if(PET_TEST_PCH)
    pet_pch_options(${target})
  endif()
  pet_warnings(${target})
endfunction()

# The holder of one precompiled header (made on first use): "plain" for gtest, gmock and the
# standard headers, "road" for those and the client driver.
function(pet_test_pch_holder kind out)
  set(holder pet_test_pch_${kind})
  if(NOT TARGET ${holder})
    set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled header the test programs reuse.\n")
    add_library(${holder} STATIC ${source})
    # The holder's one source is never batched with anything else.
    set_target_properties(${holder} PROPERTIES UNITY_BUILD OFF)
    pet_test_compile_options(${holder})
    if(kind STREQUAL "road")
      target_link_libraries(${holder} PRIVATE pet_test_client_driver)
      target_precompile_headers(${holder} PRIVATE ${PET_TEST_PCH_COMMON} ${PET_ROOT}/tests/login/ClientDriver.h)
    else()
      target_link_libraries(${holder} PRIVATE GTest::gtest GTest::gmock)
      target_precompile_headers(${holder} PRIVATE ${PET_TEST_PCH_COMMON})
    endif()
  endif()
  set(${out} ${holder} PARENT_SCOPE)
endfunction()

# Precompiled headers for the libraries: the standard, protobuf and JSON headers, which make up
# about half of each library batch's parse, are compiled once by a holder and reused by every
# static library of the areas named to pet_reuse_lib_pch. Only outside headers go in, so that
# nothing of the project's own is seen by code that does not include it. On where the unity
# build is, as PET_TEST_PCH.
option(PET_LIB_PCH "Compile the outside headers the libraries parse once and reuse them" ${PET_UNITY})
set(PET_LIB_PCH_HEADERS
    <algorithm> <any> <array> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
    <cstring> <ctime> <deque> <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex>
    <optional> <random> <set> <sstream> <stdexcept> <string> <string_view> <tuple> <unordered_map>
    <utility> <variant> <vector>
    <nlohmann/json.hpp>
    # What the generated message classes include.
    <google/protobuf/arena.h> <google/protobuf/arenastring.h> <google/protobuf/extension_set.h>
    <google/protobuf/generated_enum_reflection.h> <google/protobuf/generated_message_bases.h>
    <google/protobuf/generated_message_reflection.h> <google/protobuf/generated_message_util.h>
    <google/protobuf/io/coded_stream.h> <google/protobuf/message.h> <google/protobuf/metadata_lite.h>
    <google/protobuf/repeated_field.h> <google/protobuf/unknown_field_set.h>)

# The options of every target that makes or loads one of the precompiled headers. A header that
# cannot be reused (built with other flags) would be parsed again in silence: as a warning, an
# error under PET_WERROR, the slow path shows. The standard headers look at _REENTRANT, which
# the targets that use SDL get from its flags and the others do not; a header compiled one way
# is refused by the other, so all of them define it (glibc and libstdc++ behave the same either
# way). clang writes the header without its build time, which would make every compile that
# loads it differ for ccache.
function(pet_pch_options target)
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  target_compile_definitions(${target} PRIVATE _REENTRANT)
endfunction()

# Every static library defined in the given folders or below them reuses the libraries' header.
# Left out: targets with options of their own that decide code generation (-f, -m), which a
# header built without them does not fit, and sources with options of their own (the ones built
# for an instruction set).
function(pet_reuse_lib_pch)
  if(NOT PET_LIB_PCH)
    return()
  endif()
  if(NOT TARGET pet_lib_pch)
    set(source ${CMAKE_BINARY_DIR}/pch/lib.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled header the libraries reuse.\n")
    add_library(pet_lib_pch STATIC ${source})
    set_target_properties(pet_lib_pch PROPERTIES UNITY_BUILD OFF)
    pet_pch_options(pet_lib_pch)
    pet_warnings(pet_lib_pch)
    target_precompile_headers(pet_lib_pch PRIVATE ${PET_LIB_PCH_HEADERS})
  endif()
  foreach(dir ${ARGN})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "STATIC_LIBRARY" OR target STREQUAL "pet_lib_pch")
        continue()
      endif()
      get_target_property(options ${target} COMPILE_OPTIONS)
      if(options AND options MATCHES "(^|;)-[fm]")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      get_target_property(sourceDir ${target} SOURCE_DIR)
      set(cxx FALSE)
      foreach(src ${sources})
        # (Relative names are taken from the current folder, not the target's.)
        get_filename_component(src ${src} ABSOLUTE BASE_DIR ${sourceDir})
        get_source_file_property(own ${src} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
        if(src MATCHES "\\.c$" OR own)
          set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        elseif(src MATCHES "\\.(cpp|cc|cxx)$")
          set(cxx TRUE)
        endif()
      endforeach()
      if(cxx)
        target_precompile_headers(${target} REUSE_FROM pet_lib_pch)
        pet_pch_options(${target})
      endif()
    endforeach()
    get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    if(children)
      pet_reuse_lib_pch(${children})
    endif()
  endforeach()
endfunction()

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# pet_gtest(NAME name SOURCES ... LIBS ... [LABELS ...] [SHARDS n])
# One test executable, run by ctest from the repository root so fixtures resolve: as one test, or
# with SHARDS as n tests (name-1of<n> ... name-<n>of<n>), among which scripts/test-piece.py deals
# the program's cases by their measured times (tests/case-times/<name>.txt, refreshed by
# scripts/refresh-case-times.py), keeping the cases' order within a piece (unit cases still run
# before the road cases); name-pieces checks that the pieces together run every case once. The
# longest programs are split so that ctest runs their pieces side by side: each piece then stays
# far from the time limit below on a loaded machine, and the whole run is not held up by one
# program that started late.
function(pet_gtest)
  cmake_parse_arguments(T "" "NAME;SHARDS" "SOURCES;LIBS;LABELS" ${ARGN})
  pet_split_test_support(own ${T_SOURCES})
  add_executable(${T_NAME} ${own_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${own_LIBS} ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  pet_test_compile_options(${T_NAME})
  if(PET_TEST_PCH)
    if(pet_test_client_driver IN_LIST own_LIBS)
      pet_test_pch_holder(road holder)
    else()
      pet_test_pch_holder(plain holder)
    endif()
    target_precompile_headers(${T_NAME} REUSE_FROM ${holder})
  endif()
  # Screens are tested with the pictures the art build makes.
  if(TARGET art)
    add_dependencies(${T_NAME} art)
  endif()
  # A hung test fails on its own instead of holding up the whole run. The end-to-end programs
  # play many sessions one after another and, on a machine loaded by a parallel run, take up to
  # about five minutes: the limit leaves them room.
  # The sanitizer tree runs the same programs two to three times slower, so its limit is twice as
  # long.
  set(limit 900)
  if(PET_SANITIZE)
    set(limit 1800)
  endif()
  if(NOT T_SHARDS OR T_SHARDS LESS 2)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
    set_tests_properties(${T_NAME} PROPERTIES WORKING_DIRECTORY ${PET_ROOT} LABELS "${T_LABELS}" TIMEOUT ${limit})
    set_property(GLOBAL APPEND PROPERTY PET_ALL_TESTS ${T_NAME})
    return()
  endif()
  set(deal ${Python3_EXECUTABLE} ${PET_ROOT}/scripts/test-piece.py)
  set(times ${PET_ROOT}/tests/case-times/${T_NAME}.txt)
  math(EXPR last "${T_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR piece "${index} + 1")
    set(test ${T_NAME}-${piece}of${T_SHARDS})
    add_test(NAME ${test} COMMAND ${deal} run $<TARGET_FILE:${T_NAME}> ${times} ${T_SHARDS} ${index}
      ${CMAKE_BINARY_DIR}/case-times/${test}.json -- --gtest_brief=1)
    # A split program is among the longest: its pieces start first (ctest runs the costliest
    # tests first when it has no timings of its own yet, as in a fresh tree).
    set_tests_properties(${test} PROPERTIES WORKING_DIRECTORY ${PET_ROOT} LABELS "${T_LABELS}" TIMEOUT ${limit}
      COST ${T_SHARDS})
    set_property(GLOBAL APPEND PROPERTY PET_ALL_TESTS ${test})
  endforeach()
  add_test(NAME ${T_NAME}-pieces COMMAND ${deal} check $<TARGET_FILE:${T_NAME}> ${times} ${T_SHARDS})
  set_tests_properties(${T_NAME}-pieces PROPERTIES WORKING_DIRECTORY ${PET_ROOT} LABELS "${T_LABELS}" TIMEOUT 120)
  set_property(GLOBAL APPEND PROPERTY PET_ALL_TESTS ${T_NAME}-pieces)
endfunction()

# The HTTP server library that tests and the local server use (PkgConfig::PET_HTTPLIB).
find_package(PkgConfig REQUIRED)
pkg_check_modules(PET_HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)

# The digests the login sends: of the packaged tables ("res/data/md5") and of the battle
# engine's code ("src/fight/md5"), written below the build folder, which the client searches
# after the packaged folders. Rewritten whenever one of the files changes.
set(PET_BUILD_PACKAGE_ROOT ${CMAKE_BINARY_DIR} CACHE INTERNAL "generated files laid out as in the package")
function(pet_package_digest target root patterns out)
  set(globs)
  foreach(pattern ${patterns})
    list(APPEND globs ${root}/${pattern})
  endforeach()
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${globs})
  string(REPLACE ";" "|" patternArg "${patterns}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DPATTERNS=${patternArg} -DOUT=${out}
            -P ${PET_ROOT}/cmake/PackageDigest.cmake
    DEPENDS ${inputs} ${PET_ROOT}/cmake/PackageDigest.cmake
    COMMENT "digest of ${root}" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out})
endfunction()
