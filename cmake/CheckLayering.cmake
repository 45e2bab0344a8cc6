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
  get_filename_component(f "${f}" ABSOLUTE BASE_DIR "${SOURCE_ROOT}")
  string(REGEX REPLACE "\\.(cpp|h)$" "" stem "${f}")
  list(APPEND window_stems "${stem}")
endforeach()

set(faults)
foreach(f ${ENGINE_FILES})
  get_filename_component(f "${f}" ABSOLUTE BASE_DIR "${SOURCE_ROOT}")
  if(NOT EXISTS "${f}")
    continue()
  endif()
  get_filename_component(folder "${f}" DIRECTORY)
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${lines})
    # Found where the compiler finds it: a quoted name beside the including file
    # first, then from the source root; a name in angle brackets from the root.
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(included "${CMAKE_MATCH_1}")
      set(written "\"${included}\"")
      set(found "${folder}/${included}")
      if(NOT EXISTS "${found}")
        set(found "${SOURCE_ROOT}/${included}")
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(included "${CMAKE_MATCH_1}")
      set(written "<${included}>")
      set(found "${SOURCE_ROOT}/${included}")
    else()
      continue()
    endif()
    get_filename_component(found "${found}" ABSOLUTE)
    get_filename_component(name "${included}" NAME)
    string(REGEX REPLACE "\\.h$" "" stem "${found}")
    if(name MATCHES "^Form_" OR stem IN_LIST window_stems)
      file(RELATIVE_PATH shown "${SOURCE_ROOT}" "${f}")
      file(RELATIVE_PATH target "${SOURCE_ROOT}" "${found}")
      if(target STREQUAL included)
        list(APPEND faults "${shown} includes ${written}")
      else()
        list(APPEND faults "${shown} includes ${written} (${target})")
      endif()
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
