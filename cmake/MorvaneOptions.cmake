# SPDX-License-Identifier: MIT
# Warnings and sanitizers shared by every target of the project.
add_library(morvane_options INTERFACE)
target_compile_options(morvane_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(morvane_options INTERFACE ${PROJECT_SOURCE_DIR})
# The hardening a Debian package is expected to carry (what dpkg-buildflags
# gives with hardening=+all), in every build that is not instrumented: the
# sanitizers and the fuzzer check memory their own way, and fortified libc
# calls would hide faults from them. Fortified calls need the optimiser, so
# a Debug build goes without them.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(NOT MORVANE_SANITIZE AND NOT MORVANE_BUILD_FUZZERS)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    set(morvane_fortify_level 3)
  else()
    set(morvane_fortify_level 2)
  endif()
  target_compile_options(morvane_options INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${morvane_fortify_level}>
    -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  target_link_options(morvane_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
if(MORVANE_SANITIZE)
  target_compile_options(morvane_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(morvane_options INTERFACE -fsanitize=address,undefined)
endif()
if(MORVANE_BUILD_FUZZERS)
  # Every library carries the fuzzer's coverage and the sanitizers, so the
  # fuzz targets can link the real libraries.
  target_compile_options(morvane_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(morvane_options INTERFACE -fsanitize=address,undefined)
  # Readers may relax checks that only keep a fuzzer from getting anywhere
  # (checksums); never defined in a build anyone runs.
  target_compile_definitions(morvane_options INTERFACE MORVANE_FUZZING_BUILD)
endif()

# morvane_add_fuzzer(NAME fuzz_x SOURCES ... LIBS ...): a libFuzzer target,
# put in <build>/fuzz where the test script runs every fuzz_* it finds.
function(morvane_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS} morvane_options)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# The engine libraries must never pull in Qt: check the link closure once the
# whole tree is configured.
function(morvane_forbid_qt target)
  set_property(GLOBAL APPEND PROPERTY MORVANE_QT_FREE_TARGETS ${target})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
endfunction()

# The first Qt library that any of the libraries given links, directly or
# through others (every target among them defined already), or "" when
# none does.
function(morvane_qt_linked_by result)
  set(pending ${ARGN})
  set(seen "")
  set(${result} "" PARENT_SCOPE)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt[0-9]*::")
      set(${result} ${current} PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${current})
      get_target_property(type ${current} TYPE)
      foreach(property INTERFACE_LINK_LIBRARIES LINK_LIBRARIES)
        if(type STREQUAL "INTERFACE_LIBRARY" AND property STREQUAL "LINK_LIBRARIES")
          continue()
        endif()
        get_target_property(deps ${current} ${property})
        if(deps)
          list(APPEND pending ${deps})
        endif()
      endforeach()
    endif()
  endwhile()
endfunction()

function(morvane_check_qt_free)
  get_property(targets GLOBAL PROPERTY MORVANE_QT_FREE_TARGETS)
  foreach(target IN LISTS targets)
    morvane_qt_linked_by(qt ${target})
    if(qt)
      message(FATAL_ERROR "${target} is an engine library and must not link ${qt}")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL morvane_check_qt_free)

# Every test runs with a scratch home of its own, so that nothing a test
# starts (Qt, a file dialog, a reader we call) can write to the real user's
# configuration.
set(MORVANE_TEST_HOME ${PROJECT_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${MORVANE_TEST_HOME}/config)

# morvane_add_test(NAME name SOURCES ... LIBS ... [ENVIRONMENT VAR=value ...])
# Each GoogleTest case becomes a CTest test of its own, named
# "name.Suite.Case" and labelled name, so the cases of one program run in
# parallel (ctest -L name runs one program's cases); a program that links
# Qt is labelled window too (ctest -L window runs every test that may show
# a window). The cases are listed when CTest starts, not at build time, so
# building never runs a test program.
#
# Every test program runs through tests/with_bus.sh, in a known D-Bus
# situation (none unless MORVANE_TEST_BUS says otherwise), and with the one
# file of named system-library leftovers that LeakSanitizer is to ignore.
include(GoogleTest)
set(MORVANE_TEST_LSAN_OPTIONS
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
function(morvane_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main morvane_options)
  target_compile_definitions(${T_NAME} PRIVATE
    MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MORVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  # The environment comes through "cmake -E env" in front of the program,
  # since a list in a discovered test's ENVIRONMENT property would lose all
  # but its first entry; so the listing of the cases runs in it too.
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;${MORVANE_TEST_LSAN_OPTIONS};HOME=${MORVANE_TEST_HOME};XDG_CONFIG_HOME=${MORVANE_TEST_HOME}/config;${T_ENVIRONMENT};${PROJECT_SOURCE_DIR}/tests/with_bus.sh")
  # The labels reach CTest through three list expansions in GoogleTest's
  # discovery, so their separator is escaped for each of them.
  set(labels ${T_NAME})
  # A program that links Qt may show windows.
  morvane_qt_linked_by(qt ${T_LIBS})
  if(qt)
    string(APPEND labels "\\\\\\\\\\\\\\;window")
  endif()
  gtest_discover_tests(${T_NAME}
    TEST_PREFIX "${T_NAME}."
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600 LABELS "${labels}")
endfunction()

# Every folder with a build file must be named by a build file above it (in
# an add_subdirectory, under whatever condition), and every source file by
# one, so that a new folder or file cannot be left out unnoticed.
function(morvane_check_folders_listed)
  file(GLOB_RECURSE build_files RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(build_file IN LISTS build_files)
    if(build_file MATCHES "^(build|\\.)")
      continue()
    endif()
    get_filename_component(folder ${build_file} DIRECTORY)
    set(parent ${folder})
    set(listed FALSE)
    while(NOT listed AND NOT parent STREQUAL "")
      get_filename_component(parent ${parent} DIRECTORY)
      set(listing ${PROJECT_SOURCE_DIR}/${parent}/CMakeLists.txt)
      if(EXISTS ${listing})
        file(RELATIVE_PATH named ${PROJECT_SOURCE_DIR}/${parent} ${PROJECT_SOURCE_DIR}/${folder})
        file(READ ${listing} text)
        string(FIND "${text}" "add_subdirectory(${named}" at)
        if(NOT at EQUAL -1)
          set(listed TRUE)
        endif()
      endif()
    endwhile()
    if(NOT listed)
      message(FATAL_ERROR "${folder} has a CMakeLists.txt that no build file above it adds")
    endif()
  endforeach()
  # Likewise every source file must be named in the build file of its
  # folder or of one above it, by its whole path from that build file's
  # folder: editor/page.cpp is not named by a list that holds depth_page.cpp.
  file(GLOB_RECURSE sources RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*.cpp)
  foreach(source IN LISTS sources)
    if(source MATCHES "^(build|\\.)")
      continue()
    endif()
    get_filename_component(parent ${source} DIRECTORY)
    set(listed FALSE)
    while(NOT listed)
      set(listing ${PROJECT_SOURCE_DIR}/${parent}/CMakeLists.txt)
      if(EXISTS ${listing})
        file(RELATIVE_PATH named ${PROJECT_SOURCE_DIR}/${parent} ${PROJECT_SOURCE_DIR}/${source})
        morvane_names_whole_path(${listing} ${named} listed)
      endif()
      if(parent STREQUAL "")
        break()
      endif()
      get_filename_component(parent ${parent} DIRECTORY)
    endwhile()
    if(NOT listed)
      message(FATAL_ERROR "${source} is named in no build file")
    endif()
  endforeach()
endfunction()

# Whether the build file names path as a whole word: after a blank, a
# bracket, a quote or a variable's "}/", and before a blank, a bracket or a
# quote.
function(morvane_names_whole_path listing path result)
  file(READ ${listing} text)
  string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" pattern "${path}")
  if(text MATCHES "(^|[ \t\r\n(\"]|}/)${pattern}([ \t\r\n)\"]|$)")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL morvane_check_folders_listed)
