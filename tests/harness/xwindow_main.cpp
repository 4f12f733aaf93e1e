// xwindow_main.cpp: command-line access to xwindow for scripts.
//   veradune-xwin find TITLE [SECONDS]   waits until a window of that name is drawn into,
//                                        prints its id
//   veradune-xwin close ID               asks the window to close as its close button would
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "xwindow.h"

// main's parameters are as the language gives them.
// cppcheck-suppress constParameter
int main(int argc, char* argv[])
{
    if (argc < 3 || (std::strcmp(argv[1], "find") != 0 && std::strcmp(argv[1], "close") != 0)) {
        std::fprintf(stderr, "usage: %s find TITLE [SECONDS] | close ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the X display\n", argv[0]);
        return 1;
    }
    int status = 0;
    if (std::strcmp(argv[1], "close") == 0) {
        xwindow::RequestClose(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    } else {
        const double seconds = argc > 3 ? std::atof(argv[3]) : 10.0;
        const Window window = xwindow::WaitForDrawnWindow(display, argv[2], seconds);
        if (window != 0) {
            std::printf("0x%lx\n", window);
        } else {
            std::fprintf(stderr, "%s: no window titled \"%s\"\n", argv[0], argv[2]);
            status = 1;
        }
    }
    XCloseDisplay(display);
    return status;
}
