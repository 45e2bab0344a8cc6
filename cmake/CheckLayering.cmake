# Fails when a file of an engine library includes a window header: a Form_* header,
# or any header of a file that belongs to the window library. Run by ctest:
#   cmake -DMANIFEST=<build>/layering/manifest.cmake [-DSOURCE_ROOT=<src>] -P CheckLayering.cmake
# The manifest (written at configure time) lists ENGINE_FILES and WINDOW_FILES, and
# SOURCE_ROOT, the folder that include paths start from.
cmake_minimum_required(VERSION 3.25)

if(NOT MANIFEST)
  message(FATAL_ERROR "MANIFEST is not set")
endif()
set(root_given "${SOURCE_ROOT}")
include(${MANIFEST})
if(root_given)
  set(SOURCE_ROOT "${root_given}")
endif()

# A window header: by name, or as the header of a window file.
set(window_stems)
foreach(f ${WINDOW_FILES})
  if(NOT IS_ABSOLUTE "${f}")
    set(f "${SOURCE_ROOT}/${f}")
  endif()
  string(REGEX REPLACE "\\.(cpp|h)$" "" stem "${f}")
  list(APPEND window_stems "${stem}")
endforeach()

set(faults)
foreach(f ${ENGINE_FILES})
  if(NOT IS_ABSOLUTE "${f}")
    set(f "${SOURCE_ROOT}/${f}")
  endif()
  if(NOT EXISTS "${f}")
    continue()
  endif()
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    get_filename_component(name "${included}" NAME)
    string(REGEX REPLACE "\\.h$" "" stem "${SOURCE_ROOT}/${included}")
    if(name MATCHES "^Form_" OR stem IN_LIST window_stems)
      file(RELATIVE_PATH shown "${SOURCE_ROOT}" "${f}")
      list(APPEND faults "${shown} includes ${included}")
    endif()
  endforeach()
endforeach()

list(LENGTH ENGINE_FILES checked)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "An engine library includes a window header:\n  ${text}\n"
          "Windows and the modules that touch them belong to corvidane_windows: name such a "
          "module in WINDOW_SOURCES of its folder's CMakeLists.txt, or reach the window through "
          "core/WindowHooks.h.")
endif()
message(STATUS "Layering: ${checked} engine files, no window header included")
