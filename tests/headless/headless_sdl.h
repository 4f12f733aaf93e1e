// headless_sdl.h: SDL's settings for a process that shows nothing, shared by the test
// programs, the benchmarks and the instruction counter.
#pragma once

#include <cstdlib>
#include <cstring>

#include "environment.h"

// Defaults only, so that a run can still pick another driver from its environment: SDL's
// dummy video driver, and on it the software renderer, which lets the program's request
// for an accelerated renderer succeed without a GPU. Under another video driver that the
// environment names, SDL keeps its own choice of renderer.
inline void UseHeadlessSdl()
{
    SetEnvironment("SDL_VIDEODRIVER", "dummy", false);
    if (std::strcmp(std::getenv("SDL_VIDEODRIVER"), "dummy") == 0)
        SetEnvironment("SDL_RENDER_DRIVER", "software", false);
}
