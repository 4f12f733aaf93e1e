// program_launch.cpp: the program under test, started as a test asks.
#include "program_launch.h"

Launch VeraduneLaunch(const std::string& path, const ProgramStart& start)
{
    Launch launch;
    launch.args = {path};
    launch.args.insert(launch.args.end(), start.args.begin(), start.args.end());
    if (!start.videoDriver.empty())
        launch.Set("SDL_VIDEODRIVER", start.videoDriver);
    else
        launch.Unset("SDL_VIDEODRIVER");
    if (start.displayLibraries)
        launch.Append("ASAN_OPTIONS", leaksInDisplayLibraries);
    if (start.renderer == Renderer::software) {
        launch.Set("SDL_RENDER_DRIVER", "software");
        // Elsewhere SDL would present the software renderer's frames through OpenGL again.
        // Its Wayland driver has no other way to present them, and there the hint makes
        // SDL quietly take the OpenGL renderer instead of the software one. The dummy
        // driver presents nowhere, and its runs go without the hint.
        if (start.videoDriver != "wayland" && start.videoDriver != "dummy")
            launch.Set("SDL_FRAMEBUFFER_ACCELERATION", "0");
    } else {
        launch.Unset("SDL_RENDER_DRIVER");
    }
    return launch;
}
