# Precompiled headers: the standard headers nearly every file includes (GoogleTest's too for the
# tests) are parsed once per kind of compile, not once per file (parsing is half or more of most
# files' compile time). Only headers outside the tree go in, so a file that forgets an include of
# the tree still fails to build. Every target whose flags are the libraries' own reuses one PCH.
# On by default in the instrumented builds at -O1, where parsing is most of a file's time; in the
# plain -O3 build they save little, and GCC 12 sees false string overflows in code from a PCH.
if(WT_SANITIZE OR WT_BUILD_FUZZ)
  set(_pch_default ON)
else()
  set(_pch_default OFF)
endif()
option(WT_PCH "Precompile the standard headers (and GoogleTest's for the tests)" ${_pch_default})
set(WT_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <functional> <limits>
    <map> <memory> <optional> <string> <utility> <vector>)
if(WT_PCH)
  add_library(wt_pch_std OBJECT ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_precompile_headers(wt_pch_std PRIVATE ${WT_PCH_STD})
  # Made with the libraries' options (instrumented in the fuzz build).
  target_compile_options(wt_pch_std PRIVATE ${WT_FUZZ_INSTRUMENT})
endif()

# A library of a folder that sets WT_FUZZED is instrumented in the fuzz build.
function(wt_library_options target)
  if(WT_FUZZED)
    target_compile_options(${target} PRIVATE ${WT_FUZZ_INSTRUMENT})
  endif()
endfunction()

# Gives a target the precompiled headers: FROM is the target whose PCH it reuses, or PRIVATE
# followed by the headers of a PCH of its own (for flags no other target shares).
function(wt_precompile target)
  if(NOT WT_PCH)
    return()
  endif()
  if(ARGV1 STREQUAL "PRIVATE")
    target_precompile_headers(${target} PRIVATE ${ARGN})
  elseif(ARGV1 STREQUAL "wt_pch_std" AND WT_FUZZ_INSTRUMENT AND NOT WT_FUZZED)
    # That PCH holds the instrumented libraries' options: a plain target parses the headers.
  else()
    target_precompile_headers(${target} REUSE_FROM ${ARGV1})
  endif()
endfunction()

# A static library made of every .cpp in a folder: adding a file never means editing a list.
# PCH gives it a PCH of its own (for flags of its own, e.g. position-independent code for Qt),
# with the headers that follow (outside the tree) beside the standard ones.
function(wt_folder_library name dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _src)
    set(_src "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  wt_library_options(${name})
  if("PCH" IN_LIST ARGN)
    list(REMOVE_ITEM ARGN PCH)
    wt_precompile(${name} PRIVATE ${WT_PCH_STD} ${ARGN})
  else()
    wt_precompile(${name} wt_pch_std)
  endif()
endfunction()

# One test program per folder of tests/, run by ctest headless. SHARDS n splits a long program
# whose tests stand each on their own into n ctest entries (name.1 .. name.n) run side by side,
# each running every n-th test in its own process.
function(wt_test_folder name dir)
  cmake_parse_arguments(PARSE_ARGV 2 T "" "SHARDS" "")
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_link_libraries(test_${name} PRIVATE ${T_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main)
  if(WT_PCH AND NOT TARGET wt_pch_test)
    add_library(wt_pch_test OBJECT ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(wt_pch_test PRIVATE GTest::gtest)
    target_precompile_headers(wt_pch_test PRIVATE ${WT_PCH_STD} <gtest/gtest.h>)
  endif()
  wt_precompile(test_${name} wt_pch_test)
  if(NOT T_SHARDS)
    add_test(NAME ${name} COMMAND test_${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    return()
  endif()
  foreach(_i RANGE 1 ${T_SHARDS})
    math(EXPR _index "${_i} - 1")
    add_test(NAME ${name}.${_i} COMMAND test_${name})
    set_tests_properties(${name}.${_i} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${_index}"
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endforeach()
endfunction()

# One unit of the chart library: a static library made of Sources/<name>/*.cpp, beside its
# header Sources/<name>.h. USES names the units it includes, each declared before it, so the
# units form layers and no cycle can be declared; PLATFORM is the highest platform layer it
# includes (rtl, classes, graphics, forms; rtl when left out). Every build checks the unit's
# #include lines against both, so an upward include fails the build.
set(WT_PLATFORM_LAYERS rtl classes graphics forms)
function(wt_chart_unit name)
  cmake_parse_arguments(PARSE_ARGV 1 U "" "PLATFORM" "USES")
  if(NOT U_PLATFORM)
    set(U_PLATFORM rtl)
  endif()
  if(NOT U_PLATFORM IN_LIST WT_PLATFORM_LAYERS)
    message(FATAL_ERROR "Unit ${name}: unknown platform layer ${U_PLATFORM}")
  endif()
  set(_libs wt_${U_PLATFORM})
  foreach(_u IN LISTS U_USES)
    if(NOT TARGET wt_unit_${_u})
      message(FATAL_ERROR "Unit ${name} uses ${_u}, which is not declared before it")
    endif()
    list(APPEND _libs wt_unit_${_u})
  endforeach()

  set(_dir ${CMAKE_SOURCE_DIR}/Sources/${name})
  file(GLOB _src CONFIGURE_DEPENDS "${_dir}/*.cpp")
  file(GLOB _files CONFIGURE_DEPENDS "${_dir}/*")
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/includes/${name}.checked)
  string(REPLACE ";" "," _uses "${U_USES}")
  string(REPLACE ";" "," _layers "${WT_PLATFORM_LAYERS}")
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -DUNIT=${name} -DUSES=${_uses} -DPLATFORM=${U_PLATFORM}
            -DLAYERS=${_layers} -DROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${_stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckUnitIncludes.cmake
    DEPENDS ${_dir}.h ${_files} ${CMAKE_SOURCE_DIR}/cmake/CheckUnitIncludes.cmake
    COMMENT "Checking the includes of unit ${name}" VERBATIM)
  add_library(wt_unit_${name} STATIC ${_src} ${_stamp})
  target_include_directories(wt_unit_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  wt_library_options(wt_unit_${name})
  wt_precompile(wt_unit_${name} wt_pch_std)
  target_link_libraries(wt_unit_${name} PUBLIC ${_libs})

  set_property(GLOBAL APPEND PROPERTY WT_CHART_UNITS ${name})
  set_property(GLOBAL PROPERTY WT_CHART_UNIT_USES_${name} "${U_USES}")
endfunction()
