# One static library per source folder: every .cpp below the folder belongs to it.
function(corvidane_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER sources INCLUDE REGEX "\\.(cpp|qrc)$")
  if(NOT sources)
    # A subsystem with no code yet: keep its name linkable.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# One test program per folder under tests/, discovered by CTest.
function(corvidane_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} corvidane_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    CORVIDANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVIDANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# Runs the suite's tests that match FILTER once more on the X11 platform (CI runs
# ctest under xvfb-run); skipped when there is no display. They run alone, since
# some take screenshots of the shared display.
function(corvidane_x11_tests suite filter)
  add_test(NAME ${suite}_x11
    COMMAND sh -c "[ -n \"$DISPLAY\" ] || exit 77; exec \"$0\" --gtest_filter='${filter}'"
            $<TARGET_FILE:${suite}>)
  set_tests_properties(${suite}_x11 PROPERTIES
    ENVIRONMENT QT_QPA_PLATFORM=xcb SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)
endfunction()
