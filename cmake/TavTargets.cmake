# Helpers shared by every folder's CMakeLists.

# tav_include_root(<target> [<folder>])
# Include roots follow the links between targets, so that an include against the dependency rule
# fails the build. Each code folder gets a root of its own in the build tree that holds nothing but
# a link to the folder (build/include-roots/<name>/<name> -> <folder>). The target that builds the
# folder offers that root PUBLIC, so the folder's own sources and every target that links it
# include its headers as "<name>/Header.h", and no other folder of the source tree is reachable.
# A new folder calls this once for its target; <folder> defaults to the calling folder.
function(tav_include_root target)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(folder ${ARGV1})
  endif()
  get_filename_component(name ${folder} NAME)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# tav_sources(<var> <dir>): every .cpp of a folder (one class per file, so folders grow by files).
function(tav_sources var dir)
  file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# tav_test(<name> SOURCES ... LIBS ... [ENV ...] [QT] [THREADS])
# A GoogleTest executable registered with ctest case by case. QT tests get a QApplication on
# the offscreen platform through tests/support/QtTestMain.cpp; ENV adds to their environment. THREADS tests run threads of ours:
# they carry the ctest label "threads" and build with the target threaded_tests; a TAV_TSAN build
# builds and runs nothing else (the other test programs stay defined, out of its default build).
function(tav_test name)
  cmake_parse_arguments(T "QT;THREADS" "" "SOURCES;LIBS;ENV" ${ARGN})
  set(exclude "")
  if(TAV_TSAN AND NOT T_THREADS)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  add_executable(${name} ${exclude} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/SanitizerDefaults.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set(env "QT_QPA_PLATFORM=offscreen;QT_FONT_DPI=96;LC_ALL=C.UTF-8" ${T_ENV})
  if(T_QT)
    target_link_libraries(${name} PRIVATE tav_qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set(label "")
  if(T_THREADS)
    set(label LABELS threads)
    add_dependencies(threaded_tests ${name})
  elseif(TAV_TSAN)
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${env}" ${label})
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
