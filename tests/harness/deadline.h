// deadline.h: how long a test may wait for the build under test, however slow that build
// runs here.
#pragma once

// seconds, a wait that the native build meets with room to spare (a window, a close, an
// exit), stretched by how many times slower the build under test runs its tests: its
// slowdown, measured here and picked for the build by cmake/deadlines.cmake.
double Deadline(double seconds);
