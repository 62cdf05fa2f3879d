# Shared build helpers.

set(PET_ROOT ${CMAKE_SOURCE_DIR})

# Warnings for our own code; generated code opts out through pet_quiet_target.
# With PET_WERROR=ON a warning fails the build.
option(PET_WERROR "Treat compiler warnings as errors" OFF)

function(pet_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 reports overlapping copies inside std::string's own joins once they are inlined at
  # -O2 (a false alarm of its optimiser: the buffers never overlap); clang and later GCCs keep
  # the check.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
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
  target_compile_definitions(${target} PUBLIC PET_SOURCE_DIR="${PET_ROOT}" PRIVATE PET_BINARY_DIR="${CMAKE_BINARY_DIR}")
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
# the programs' options below. It is on where the unity build is (CI's trees), which compiles
# everything once anyway; development trees keep it off, since ccache does not cache compiles
# that load a precompiled header.
option(PET_TEST_PCH "Compile the headers every test program parses once and reuse them" ${PET_UNITY})
set(PET_TEST_PCH_COMMON <gtest/gtest.h> <gmock/gmock.h> <algorithm> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <sstream> <string> <vector>)

# The options a test program's own sources are compiled with (shared with the holders).
function(pet_test_compile_options target)
  target_compile_definitions(${target} PRIVATE PET_SOURCE_DIR="${PET_ROOT}")
  target_include_directories(${target} PRIVATE ${PET_ROOT}/tests)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${PET_TEST_OPTIMIZATION}>)
  if(PET_TEST_PCH)
    pet_pch_options(${target})
  endif()
  pet_warnings(${target})
  # At -O1 GCC 12 also reports out-of-bounds and overflowing copies in the inlined joins of short
  # strings (the tests' `std::string(PET_SOURCE_DIR) + "/res/..."`), false alarms of the same
  # optimiser as -Wrestrict's above; whether they fire depends on what else the unit inlines, so
  # they come and go with the batching and the precompiled headers. The libraries keep the checks.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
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

# The options of every target that makes or loads one of the precompiled headers. A header that
# cannot be reused (built with other flags) would be parsed again in silence: as a warning, an
# error under PET_WERROR, the slow path shows. The standard headers look at _REENTRANT, which
# the targets that use SDL get from its flags and the others do not; a header compiled one way
# is refused by the other, so all of them define it (glibc and libstdc++ behave the same either
# way).
function(pet_pch_options target)
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  target_compile_definitions(${target} PRIVATE _REENTRANT)
endfunction()

# pet_gtest(NAME name SOURCES ... LIBS ... [LABELS ...])
# One test executable, run by ctest as one test, from the repository root so fixtures resolve.
function(pet_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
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
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
  # A hung test fails on its own instead of holding up the whole run. The end-to-end programs
  # play many sessions one after another and, on a machine loaded by a parallel run, take up to
  # about five minutes: the limit leaves them room.
  set_tests_properties(${T_NAME} PROPERTIES WORKING_DIRECTORY ${PET_ROOT} LABELS "${T_LABELS}" TIMEOUT 900)
  set_property(GLOBAL APPEND PROPERTY PET_ALL_TESTS ${T_NAME})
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
