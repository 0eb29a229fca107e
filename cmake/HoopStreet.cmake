# Small helpers so that each module's CMakeLists.txt stays a few lines.
include(GoogleTest)

# hs_library(<name> [DEPS <targets>...] [DIRS <subdirectories>...])
# A static library of every .cpp under the calling directory (or the given subdirectories).
# Includes are written from src/: #include "engine/time/Clock.h".
function(hs_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;DIRS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# hs_test(<name> [DEPS <targets>...] [LABELS <labels>...])
# A GoogleTest program of every .cpp under the calling directory, in build/tests.
function(hs_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HS_TEST_OUTPUT_DIRECTORY})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS "${ARG_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# hs_benchmark(<name> SOURCES <files>... [DEPS <targets>...])
# A Google Benchmark program build/bin/bench-<name>; `make bench` runs every bench-* there.
# Name it bench-gl-<name> when it draws: it then runs under xvfb-run. Its log lines go to
# stderr, so its stdout (JSON with --benchmark_format=json) is the benchmark's alone.
function(hs_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench-${name} ${ARG_SOURCES})
  target_include_directories(bench-${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)   # bench/support
  target_link_libraries(bench-${name} PRIVATE ${ARG_DEPS} hs_bench_main)
endfunction()

# hs_subdirectories(<dir>...): add each listed subdirectory that has a CMakeLists.txt,
# so modules can land one at a time.
function(hs_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
