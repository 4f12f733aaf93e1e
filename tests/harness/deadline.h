// deadline.h: how long a test may wait for the build under test, however slow that build
// runs here, and the moments on the steady clock at which its waits end.
#pragma once

#include <chrono>

// seconds, a wait that the native build meets with room to spare (a window, a close, an
// exit), stretched by how many times slower the build under test runs its tests: its
// slowdown, measured here and picked for the build by cmake/deadlines.cmake.
double Deadline(double seconds);

// A moment on the steady clock, which no change of the system's time moves.
using TimePoint = std::chrono::steady_clock::time_point;

// The clock's functions are inline, for the X window tool, which is built without the
// rest of the harness.
inline TimePoint Now()
{
    return std::chrono::steady_clock::now();
}

// The moment that lies seconds from now.
inline TimePoint SecondsFromNow(double seconds)
{
    return Now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(seconds));
}

// The seconds from now until moment: 0 or less once it has passed.
inline double SecondsUntil(TimePoint moment)
{
    return std::chrono::duration<double>(moment - Now()).count();
}

// The seconds that have passed since moment.
inline double SecondsSince(TimePoint moment)
{
    return -SecondsUntil(moment);
}
