// count_instructions.cpp: one clear, one memset of the same bytes or one plot on the real
// screen, under callgrind started with collection off; only the operation itself is
// counted, after one uncounted run has warmed everything it touches.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>

#include "headless_sdl.h"
#include "plot.h"
#include "program_figures.h"
#include "screen.h"

int main(int argc, char** argv)
{
    const char* what = argc == 2 ? argv[1] : "";
    void (*operation)() = nullptr;
    if (std::strcmp(what, "clear") == 0)
        operation = [] { screen.Clear(CColor(0, 0, 0, 255)); };
    else if (std::strcmp(what, "memset") == 0)
        operation = [] {
            std::memset(static_cast<void*>(screen.pixels), 0,
                        static_cast<std::size_t>(screen.width * screen.height) * sizeof(CColor));
        };
    else if (std::strcmp(what, "plot") == 0)
        operation = [] { DrawTrajectory(screen); };
    if (operation == nullptr) {
        std::fprintf(stderr, "usage: veradune_count clear|memset|plot\n");
        return 2;
    }
    // Headless: the screen and its buffer as the program makes them, though clearing and
    // drawing make no SDL call.
    UseHeadlessSdl();
    screen.Init(figures::title, figures::width, figures::height);
    screen.CreatePixelBuffer();
    screen.Clear(CColor(0, 0, 0, 255));
    operation();
    CALLGRIND_TOGGLE_COLLECT;
    operation();
    CALLGRIND_TOGGLE_COLLECT;
    screen.Shutdown();
    return 0;
}
