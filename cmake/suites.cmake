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
