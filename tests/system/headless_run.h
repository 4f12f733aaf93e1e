// headless_run.h: the program as the headless suites start it, and the calls that the
// recorder logs for its orderly end.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"
#include "program_launch.h"

using Calls = std::vector<std::string>;

// The calls after the quit event is taken, in the order the program releases what it made.
inline const Calls shutdownCalls = {
    "free 64",
    "SDL_DestroyTexture texture",
    "SDL_DestroyRenderer renderer",
    "SDL_DestroyWindow window",
    "SDL_Quit",
};
// The poll that takes the quit event.
inline const std::string quitPoll = "SDL_PollEvent 1 0x100";

// The program as most runs start it, with the arguments given: on the dummy driver with
// the software renderer, so through no display's libraries.
inline Launch Headless(const std::vector<std::string>& args = {})
{
    return VeraduneLaunch(VERADUNE_PATH, {.videoDriver = "dummy",
                                          .renderer = Renderer::software,
                                          .displayLibraries = false,
                                          .args = args});
}
