# Runs the layering check on the small engine beside this file, which includes a window
# in every form the compiler takes, and passes only when the check fails with every
# fault reported in order, and without the engine header that only shares a window
# header's name. Run by ctest:
#   cmake -DCHECK=<CheckLayering.cmake> -P ExpectFaults.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT CHECK)
  message(FATAL_ERROR "CHECK is not set")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_CURRENT_LIST_DIR}/manifest.cmake
          -DSOURCE_ROOT=${CMAKE_CURRENT_LIST_DIR}/src -P ${CHECK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

# Every fault, in the order of the manifest's files and their lines.
set(faults
    "engine/Reader.cpp includes \"shell/Form_Janela.h\""
    "engine/Reader.cpp includes \"shell/Kit.h\""
    "engine/Writer.cpp includes <shell/Form_Janela.h>"
    "engine/Writer.cpp includes <shell/Kit.h>"
    "shell/Layout.cpp includes \"Kit.h\" (shell/Kit.h)")

set(wrong)
if(status EQUAL 0)
  list(APPEND wrong "the check ended with status 0")
endif()
set(rest "${output}")
foreach(fault ${faults})
  string(FIND "${rest}" "${fault}" at)
  if(at EQUAL -1)
    list(APPEND wrong "no \"${fault}\" (after the faults before it)")
  else()
    string(LENGTH "${fault}" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endif()
endforeach()
string(FIND "${output}" "engine/Reader.cpp includes \"Kit.h\"" at)
if(NOT at EQUAL -1)
  list(APPEND wrong "engine/Kit.h reported as a window header")
endif()

if(wrong)
  list(JOIN wrong "\n  " text)
  message(FATAL_ERROR "The layering check did not fail as it should:\n  ${text}\n"
          "Its output (status ${status}):\n${output}")
endif()
message(STATUS "The layering check failed (status ${status}) with every fault")
