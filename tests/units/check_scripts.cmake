# The build's checks of the chart units, run over small trees made here: each case is one include
# a unit makes (or one unit map) and the fault the check must report, or "" when it must pass.
# cmake -DSCRIPTS=<repo>/cmake -DWORK=<scratch folder> -P check_scripts.cmake
cmake_minimum_required(VERSION 3.25)

set(FAILURES "")

# Runs a check script; records a failure unless it fails with `expected` in its message (or
# passes, when `expected` is empty).
function(expect_check case script expected)
  execute_process(COMMAND ${CMAKE_COMMAND} ${ARGN} -P ${SCRIPTS}/${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\n]+" " " err "${err}")
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0)
      string(APPEND FAILURES "${case}: refused: ${err}\n")
    endif()
  elseif(rc EQUAL 0)
    string(APPEND FAILURES "${case}: passed, expected \"${expected}\"\n")
  else()
    string(FIND "${err}" "${expected}" at)
    if(at EQUAL -1)
      string(APPEND FAILURES "${case}: expected \"${expected}\" in: ${err}\n")
    endif()
  endif()
  set(FAILURES "${FAILURES}" PARENT_SCOPE)
endfunction()

# Unit Mid, which uses Low and may include the platform up to `platform`, holds one file with
# `line` in it; High is a unit above it.
function(expect_include case line platform expected)
  set(root ${WORK}/includes/${case})
  file(REMOVE_RECURSE ${root})
  foreach(unit Low Mid High)
    file(WRITE ${root}/Sources/${unit}.h "#pragma once\n")
    file(WRITE ${root}/Sources/${unit}/Part.h "#pragma once\n")
  endforeach()
  file(WRITE ${root}/Sources/Mid/Part.cpp "#include \"Sources/Mid/Part.h\"\n\n${line}\n")
  expect_check(${case} CheckUnitIncludes.cmake "${expected}" -DUNIT=Mid -DUSES=Low -DPLATFORM=${platform}
               -DLAYERS=rtl,classes,graphics,forms -DROOT=${root} -DSTAMP=${root}/stamp)
  set(FAILURES "${FAILURES}" PARENT_SCOPE)
endfunction()

expect_include(declared-unit     "#include \"Sources/Low.h\""              rtl      "")
expect_include(declared-folder   "#include \"Sources/Low/Part.h\""         rtl      "Mid/Part.cpp: unit Mid includes Sources/Low/Part.h, inside unit Low")
expect_include(relative-inside  "#include \"../Low/Part.h\""              rtl      "inside unit Low; another unit is reached only through its face Sources/Low.h")
expect_include(own-folder        "#include \"Part.h\""                     rtl      "")
expect_include(system-header     "#include <vector>"                       rtl      "")
expect_include(platform-below    "#include \"platform/graphics/Canvas.h\"" graphics "")
expect_include(unit-above        "#include \"Sources/High.h\""             rtl      "Mid/Part.cpp: unit Mid uses unit High")
expect_include(folder-above      "  #  include \"Sources/High/Part.h\""     rtl      "unit Mid uses unit High")
expect_include(angle-brackets    "#include <Sources/High.h>"               rtl      "unit Mid uses unit High")
expect_include(relative-escape   "#include \"../High/Part.h\""             rtl      "unit Mid uses unit High")
expect_include(platform-above    "#include \"platform/forms/StdCtrls.h\""  graphics "above its platform layer graphics")
expect_include(start-up-table    "#include \"Sources/Units.h\""            rtl      "includes Sources/Units.h, which no unit may")
expect_include(application       "#include \"app/core/Unit5State.h\""      rtl      "of the application")

# The build declares Low, then Mid using Low; the map's table is `rows`.
function(expect_map case rows expected)
  set(root ${WORK}/maps/${case})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/Declared.cmake "set(UNITS Low Mid)\nset(USES_Low)\nset(USES_Mid Low)\n")
  string(REPLACE ";" "\n" rows "${rows}")
  file(WRITE ${root}/README.md "# Units\n\n| Unit | What it is | Uses |\n|---|---|---|\n${rows}\n")
  expect_check(${case} CheckUnitMap.cmake "${expected}" -DMAP=${root}/README.md
               -DDECLARED=${root}/Declared.cmake -DSTAMP=${root}/stamp)
  set(FAILURES "${FAILURES}" PARENT_SCOPE)
endfunction()

expect_map(same        "| Low | the base | – |;| Mid | the middle | Low |"       "")
expect_map(other-order "| Mid | the middle | Low |;| Low | the base | – |"       "the map lists: Mid Low")
expect_map(missing     "| Low | the base | – |"                                "the map lists: Low")
expect_map(extra       "| Low | x | – |;| Mid | y | Low |;| Top | z | Mid |"    "Top is no unit of the build")
expect_map(other-uses  "| Low | the base | – |;| Mid | the middle | Low, Top |" "Mid uses \"Low, Top\" in the map, \"Low\" in the build")

if(FAILURES)
  message(FATAL_ERROR "Unit checks that went wrong:\n${FAILURES}")
endif()
