# Helpers shared by every folder's CMakeLists.

# tav_sources(<var> <dir>): every .cpp of a folder (one class per file, so folders grow by files).
function(tav_sources var dir)
  file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# tav_test(<name> SOURCES ... LIBS ... [QT])
# A GoogleTest executable registered with ctest case by case. QT tests get a QApplication on
# the offscreen platform through tests/support/QtTestMain.cpp.
function(tav_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/SanitizerDefaults.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set(env "QT_QPA_PLATFORM=offscreen;QT_FONT_DPI=96;LC_ALL=C.UTF-8")
  if(T_QT)
    target_link_libraries(${name} PRIVATE tav_qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${env}")
endfunction()

# tav_benchmark(<name> SOURCES ... LIBS ...): a Google Benchmark executable (built, not run by ctest).
function(tav_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TAV_BENCHMARKS)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
