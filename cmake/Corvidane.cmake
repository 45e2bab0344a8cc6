# Libraries are cut by layer, not by folder. The code that needs no window builds
# engine libraries with one-way dependencies; every window and every module that
# touches a window joins one window library, corvidane_windows, whatever folder its
# sources sit in (src/CMakeLists.txt makes it once every folder has been read).

# An engine library. Its files are recorded for the layering check
# (cmake/CheckLayering.cmake), which fails when one includes a window header.
function(corvidane_engine name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;RESOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_SOURCES)
    # No code yet: keep the name linkable.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES} ${ARG_HEADERS} ${ARG_RESOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  set_property(GLOBAL APPEND PROPERTY CORVIDANE_ENGINES ${name})
  set_property(GLOBAL APPEND PROPERTY CORVIDANE_ENGINE_FILES ${ARG_SOURCES} ${ARG_HEADERS})
endfunction()

# The sources of one subsystem folder (and its subfolders). Windows (every
# Form_*.cpp and .h) and the modules named in WINDOW_SOURCES join the window
# library, with WINDOW_RESOURCES; everything else builds the folder's ENGINE
# library, with ENGINE_RESOURCES. A folder without an ENGINE gives everything to
# the window library.
#   corvidane_folder(ENGINE corvidane_x DEPENDS corvidane_core
#                    WINDOW_SOURCES Module_Y.cpp Module_Y.h)
function(corvidane_folder)
  cmake_parse_arguments(ARG "" "ENGINE" "DEPENDS;WINDOW_SOURCES;WINDOW_RESOURCES;ENGINE_RESOURCES"
                        ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(listed ${ARG_WINDOW_SOURCES})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${listed})
      message(FATAL_ERROR "WINDOW_SOURCES names ${listed}, which ${CMAKE_CURRENT_SOURCE_DIR} lacks")
    endif()
  endforeach()
  set(window_files)
  set(engine_sources)
  set(engine_headers)
  foreach(f ${files})
    get_filename_component(file_name ${f} NAME)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${f})
    if(NOT ARG_ENGINE OR file_name MATCHES "^Form_" OR relative IN_LIST ARG_WINDOW_SOURCES)
      list(APPEND window_files ${f})
    elseif(f MATCHES "\\.cpp$")
      list(APPEND engine_sources ${f})
    else()
      list(APPEND engine_headers ${f})
    endif()
  endforeach()
  foreach(resource ${ARG_WINDOW_RESOURCES})
    list(APPEND window_files ${resource})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY CORVIDANE_WINDOW_FILES ${window_files})
  if(ARG_ENGINE)
    corvidane_engine(${ARG_ENGINE} SOURCES ${engine_sources} HEADERS ${engine_headers}
                     RESOURCES ${ARG_ENGINE_RESOURCES} DEPENDS ${ARG_DEPENDS})
  endif()
endfunction()

# The window library and the check that keeps window headers out of the engines.
function(corvidane_window_library)
  get_property(window_files GLOBAL PROPERTY CORVIDANE_WINDOW_FILES)
  get_property(engines GLOBAL PROPERTY CORVIDANE_ENGINES)
  get_property(engine_files GLOBAL PROPERTY CORVIDANE_ENGINE_FILES)
  add_library(corvidane_windows STATIC ${window_files} ${ARGN})
  target_include_directories(corvidane_windows PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(corvidane_windows PUBLIC ${engines})
  target_compile_options(corvidane_windows PRIVATE -Wall -Wextra)
  corvidane_check_engine_links("${engines}")
  list(APPEND window_files ${ARGN})
  list(FILTER window_files EXCLUDE REGEX "\\.qrc$")
  file(WRITE ${CMAKE_BINARY_DIR}/layering/manifest.cmake
       "set(SOURCE_ROOT \"${PROJECT_SOURCE_DIR}/src\")\n"
       "set(ENGINE_FILES \"${engine_files}\")\n"
       "set(WINDOW_FILES \"${window_files}\")\n")
endfunction()

# The engines' links point one way: none reaches the window library, none reaches
# itself. Checked when the project is configured.
function(corvidane_check_engine_links engines)
  foreach(engine ${engines})
    get_target_property(pending ${engine} LINK_LIBRARIES)
    set(reached)
    while(pending)
      list(POP_FRONT pending next)
      if(NOT TARGET ${next} OR next IN_LIST reached)
        continue()
      endif()
      list(APPEND reached ${next})
      if(next STREQUAL engine OR next STREQUAL corvidane_windows)
        message(FATAL_ERROR "${engine} links ${next}: the engines' links must point one way, "
                            "away from the window library")
      endif()
      get_target_property(links ${next} LINK_LIBRARIES)
      if(links)
        list(APPEND pending ${links})
      endif()
    endwhile()
  endforeach()
endfunction()

# Test helpers: window suites start with installWindows() (support/TestMain.cpp
# built for windows); engine suites link engines only.
set(CORVIDANE_TEST_PRINTERS ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)

# One test program from the sources of a test folder: SOURCES when given, else every
# source of the folder no earlier suite of the folder took. WINDOWS links the window
# library and installs the windows before the tests run.
function(corvidane_test_suite name)
  cmake_parse_arguments(ARG "WINDOWS" "" "DEPENDS;SOURCES" ${ARGN})
  get_directory_property(taken CORVIDANE_TAKEN_TEST_SOURCES)
  if(ARG_SOURCES)
    set(sources)
    foreach(s ${ARG_SOURCES})
      list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${s})
    endforeach()
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(taken)
      list(REMOVE_ITEM sources ${taken})
    endif()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CORVIDANE_TAKEN_TEST_SOURCES ${sources})
  add_executable(${name} ${sources})
  if(ARG_WINDOWS)
    set(support corvidane_window_test_support)
  else()
    set(support corvidane_test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} ${support} GTest::gtest GTest::gmock)
  corvidane_test_settings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# What every test program shares: paths of the sources and data, its output folder,
# and the QString printer in every file, so that one instantiation prints for all.
function(corvidane_test_settings name)
  target_compile_definitions(${name} PRIVATE
    CORVIDANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVIDANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  target_compile_options(${name} PRIVATE -include ${CORVIDANE_TEST_PRINTERS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

# Runs the suite's tests that match FILTER once more on the X11 platform (CI runs
# ctest under xvfb-run); skipped when there is no display. They run alone, since
# some take screenshots of the shared display. A third argument names the entry
# (default SUITE_x11), for a suite with more than one.
function(corvidane_x11_tests suite filter)
  set(name ${suite}_x11)
  if(ARGC GREATER 2)
    set(name ${ARGV2})
  endif()
  add_test(NAME ${name}
    COMMAND sh -c "[ -n \"$DISPLAY\" ] || exit 77; exec \"$0\" --gtest_filter='${filter}'"
            $<TARGET_FILE:${suite}>)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT QT_QPA_PLATFORM=xcb SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)
endfunction()
