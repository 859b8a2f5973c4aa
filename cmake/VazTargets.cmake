# Helpers that give every deliverable the same shape: a shared library (or program) named after
# the deliverable, headers found from src/, and one labelled GoogleTest executable.

# vaz_add_library(<name> SOURCES ... [LINKS ...])
function(vaz_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# vaz_add_program(<name> SOURCES ... [LINKS ...])
function(vaz_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()

# vaz_add_tests(<deliverable> SOURCES ... [LINKS ...])
# Builds <deliverable>_tests, registers every test case with CTest and labels them with the
# deliverable's name. The shared test main gives every test process its own VAZ_HOME and instance
# name and pins the time zone, so parallel runs never meet and never touch the user's files.
function(vaz_add_tests deliverable)
  if(NOT VAZ_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(target ${deliverable}_tests)
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${deliverable} ${ARG_LINKS} vaz_test_main)
  target_compile_definitions(${target} PRIVATE VAZ_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/testdata"
                                               VAZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${deliverable})
endfunction()

# vaz_add_benchmark(<name> SOURCES ... [LINKS ...])
function(vaz_add_benchmark name)
  if(NOT VAZ_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
