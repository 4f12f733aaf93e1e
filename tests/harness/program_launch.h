// program_launch.h: the one way the tests start the program under test: which build of
// it, its arguments, and the video driver and renderer that SDL is asked for.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"

// How the program presents its frames: SDL's default renderer (OpenGL on Mesa's CPU
// rasteriser here), or the software one.
enum class Renderer { byDefault, software };

// What a test asks of the program's start, besides which build it runs. "= {}" on the
// vector keeps designated initialisers that leave it out free of
// -Wmissing-field-initializers.
struct ProgramStart {
    std::string videoDriver = "";  // SDL's video driver by name; none named, SDL picks
    Renderer renderer = Renderer::byDefault;
    // Whether the run may draw through a display's libraries, whose leftovers at exit the
    // leak checker is told to pass over (leaksInDisplayLibraries): a run on the dummy
    // driver, or one that stops before it draws, draws through none.
    bool displayLibraries = true;
    std::vector<std::string> args = {};  // NOLINT(readability-redundant-member-init)
};

// The program at path, started as start asks: SDL_VIDEODRIVER names the driver, or is
// removed where none is named; SDL_RENDER_DRIVER names the software renderer, or is
// removed for SDL's default one.
Launch VeraduneLaunch(const std::string& path, const ProgramStart& start = {});
