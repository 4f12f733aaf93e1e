// main.cpp: opens the screen, plots the trajectory every frame until the window is closed,
// then releases everything.
// Where the platform needs it, SDL's start-up glue calls main with UTF-8 arguments; this
// header renames main for it there and does nothing elsewhere.
#include <SDL_main.h>

#include "input.h"
#include "parent_console.h"
#include "plot.h"
#include "screen.h"

int main(int /*argc*/, char* /*argv*/[])
{
    const CColor black(0, 0, 0, 255);

    UseParentConsole();
    screen.Init("Veradune", 721, 720);
    screen.CreatePixelBuffer();
    // No pacing: frames follow one another as fast as they can be drawn and presented.
    while (!input.QuitRequested()) {
        screen.Clear(black);
        DrawTrajectory(screen);
        screen.Present();
        input.Poll();
    }
    screen.Shutdown();
    return 0;
}
