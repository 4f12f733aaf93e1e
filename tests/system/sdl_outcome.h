// sdl_outcome.h: how a run of the program ends where classic SDL 2 and SDL3 under
// sdl2-compat part ways: with a line and status 1, or running on a renderer.
#pragma once

#include <string>

struct SdlOutcome {
    std::string line;      // the line of a run that stops with status 1; "" for one that runs
    std::string renderer;  // the renderer SDL made for a run that runs
};

inline SdlOutcome Stops(const std::string& line)
{
    return {line, ""};
}

inline SdlOutcome RunsOn(const std::string& renderer)
{
    return {"", renderer};
}
