// steady_deadline.h: the moment on the steady clock at which a wait of some seconds ends.
// Apart from deadline.h, which process.h includes: that header must stay light, as
// MinGW's pthread.h includes <process.h>, which finds this folder's process.h in a build
// that has tests/ on its include path.
#pragma once

#include <chrono>

// The moment that lies seconds from now. Inline, for the X window tool, which is built
// without the rest of the harness.
inline std::chrono::steady_clock::time_point SecondsFromNow(double seconds)
{
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
               std::chrono::duration<double>(seconds));
}
