# deadlines.cmake: how many times slower than the native build the build being configured
# runs its tests on this machine (VERADUNE_SLOWDOWN), and from it how long each test, and
# each wait inside one, may take: a deadline that the native build meets with room to
# spare, stretched by that factor, so that a slow build is given the time it needs and a
# hang is still caught in a time of the same order.
#
# Each factor is the largest ratio of one test's time in that build to the same test's
# time in the native dev build, over the tests that take 0.3 s or more natively (those that
# wait for a window, a close or an exit), rounded up. Every suite ran as many tests at
# once as there were cores, as the scripts run them (CTEST_PARALLEL_LEVEL, set in
# scripts/parallel.sh), on this machine (x86-64, Debian 12, qemu 7.2, Wine 8.0): twice
# held to 2 cores of their own, and once on 13 of its 15 while other work ran on them.
# Each comment gives those three largest ratios, and in brackets the ratios of the
# suites' summed times. With the 13 cores saturated (a load of 50 to 65) the ratios rose
# to 48 under qemu and 97 with the sanitizers under qemu, and every test still ended far
# within its deadline: the native deadlines are many times what the native build needs.
set(veradune_slowdown_native 1)
# asan, the address, leak and undefined-behaviour sanitizers: 1.73, 3.05 and 2.86
# (1.4, 2.4, 1.9).
set(veradune_slowdown_sanitizers 4)
# arm64-dev and arm64, the arm64 build under qemu's user-mode emulator: 9.76, 13.9 and
# 14.95 (6.2, 10.3, 7.7).
set(veradune_slowdown_emulated 15)
# arm64-asan, the sanitizers under qemu: 37.9, 37.2 and 49.3 (38, 57, 42).
set(veradune_slowdown_emulated_sanitizers 50)
# windows and wine, the Windows build under Wine: its window test (title, size, the
# picture with each renderer, the close) against the native X11 test that does the same:
# 9.1, 12.2 and 10.5. (Its in-process tests under Wine took no longer than dev's
# natively: that build is optimised.)
set(veradune_slowdown_wine 13)

if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 veradune_emulator)
  get_filename_component(veradune_emulator "${veradune_emulator}" NAME)
endif()
# The windows preset's programs run under Wine (cmake -E env, the settings, Wine's loader);
# the wine preset's tests are built for this machine and run the Windows build's program.
if((VERADUNE_WINE64 AND VERADUNE_WINE64 IN_LIST CMAKE_CROSSCOMPILING_EMULATOR)
   OR VERADUNE_WINDOWS_BUILD)
  set(VERADUNE_SLOWDOWN ${veradune_slowdown_wine})
elseif(veradune_emulator MATCHES "^qemu")
  if(VERADUNE_SANITIZERS)
    set(VERADUNE_SLOWDOWN ${veradune_slowdown_emulated_sanitizers})
  else()
    set(VERADUNE_SLOWDOWN ${veradune_slowdown_emulated})
  endif()
elseif(VERADUNE_SANITIZERS)
  set(VERADUNE_SLOWDOWN ${veradune_slowdown_sanitizers})
elseif(veradune_emulator)
  message(FATAL_ERROR "No slowdown is measured for the emulator ${veradune_emulator}: "
    "measure it as cmake/deadlines.cmake says and add it there")
else()
  set(VERADUNE_SLOWDOWN ${veradune_slowdown_native})
endif()
message(STATUS "Tests' deadlines: ${VERADUNE_SLOWDOWN} times the native build's")

# Sets variable to seconds, a deadline that the native build meets, in this build.
function(veradune_deadline variable seconds)
  math(EXPR stretched "${seconds} * ${VERADUNE_SLOWDOWN}")
  set(${variable} ${stretched} PARENT_SCOPE)
endfunction()

# Every test's timeout unless it sets its own: include(CTest) writes it into the build's
# DartConfiguration.tcl, where ctest takes its default from.
veradune_deadline(DART_TESTING_TIMEOUT 120)
