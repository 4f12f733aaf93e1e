# suites.cmake: the functions that make and register the test suites. Included by
# tests/CMakeLists.txt where the build has tests.
find_package(GTest REQUIRED)
include(GoogleTest)

# veradune_discover_tests(target gtest_discover_tests' arguments...): lists a test
# program's tests by running it, under the emulator in a cross build: on a busy machine
# that can take longer than gtest_discover_tests' default of 5 seconds, so it is allowed
# the build's deadline for a minute.
function(veradune_discover_tests target)
  veradune_deadline(discovery_timeout 60)
  gtest_discover_tests(${target} ${ARGN} DISCOVERY_TIMEOUT ${discovery_timeout})
endfunction()

# veradune_hand_recorder(target): target preloads the SDL call recorder into the program: it
# is told where the recorder is (SDLSPY_PATH, a C string) and is built after it.
function(veradune_hand_recorder target)
  target_compile_definitions(${target} PRIVATE SDLSPY_PATH="$<TARGET_FILE:sdlspy>")
  add_dependencies(${target} sdlspy)
endfunction()

# veradune_system_suite(target SOURCES files... LIBRARIES libraries... DEPENDS targets...):
# a suite of the real program as a process. It links the suites' main and the libraries,
# is told where the program (veradune_hand_program) and the recorder
# (veradune_hand_recorder) are, is built after both and the targets in DEPENDS, and its
# tests are registered.
function(veradune_system_suite target)
  cmake_parse_arguments(PARSE_ARGV 1 suite "" "" "SOURCES;LIBRARIES;DEPENDS")
  add_executable(${target} ${suite_SOURCES})
  target_link_libraries(${target} PRIVATE suite_main ${suite_LIBRARIES} veradune_warnings)
  veradune_hand_program(${target})
  veradune_hand_recorder(${target})
  if(suite_DEPENDS)
    add_dependencies(${target} ${suite_DEPENDS})
  endif()
  veradune_discover_tests(${target})
endfunction()
