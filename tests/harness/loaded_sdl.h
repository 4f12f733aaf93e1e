// loaded_sdl.h: which SDL the tests run against, found at run time. The program under test
// loads the same system library as the test that starts it, so what SDL does differently
// from one release to the next (which renderer it finds, which video driver it picks, its
// error texts) can be checked exactly for the SDL that is there.
#pragma once

#include <string>

struct LoadedSdl {
    int major = 0;  // SDL_GetVersion's answer: classic SDL 2 or sdl2-compat's own numbers
    int minor = 0;
    int patch = 0;
    // SDL 2's API is served by sdl2-compat on top of SDL3: the SDL 2 library loaded
    // libSDL3 into the process. SDL 2's SDL_GetVersion cannot tell: sdl2-compat answers
    // with numbers of its own that look like a classic 2.32 (2.32.50 and up).
    bool overSdl3 = false;
    std::string sdl3Version;  // SDL3's own SDL_GetVersion, "3.4.18", if overSdl3 ("?" if unknown)

    // "SDL 2.26.5", or "sdl2-compat 2.32.74 over SDL3 3.4.18".
    std::string Name() const;
};

// The SDL of this process, asked once.
const LoadedSdl& SdlInUse();

// What a case expects where classic SDL 2 and SDL3 under sdl2-compat behave differently:
// the one for the SDL of this process, as a copy, so that it outlives temporaries given.
template <typename T>
T ForSdlInUse(const T& classic, const T& overSdl3)
{
    return SdlInUse().overSdl3 ? overSdl3 : classic;
}
