// xwin.cpp: command-line access to xwindow for scripts.
//   veradune-xwin find TITLE [SECONDS]   waits for the window, prints its id
//   veradune-xwin close ID               asks the window to close as its close button would
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "xwindow.h"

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
        Window window = 0;
        for (double waited = 0; window == 0 && waited <= seconds; waited += 0.05) {
            window = xwindow::FindByTitle(display, argv[2]);
            if (window == 0)
                usleep(50000);
        }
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
