// x_errors.cpp: the error handler, and each connection's way with its errors.
#include "x_errors.h"

#include <cstdio>
#include <map>

namespace {

// Handle finds the failing connection's choice in this map, which HandleXErrors fills and
// ForgetXErrors clears; a connection without an entry has its errors printed.
std::map<Display*, XErrors>& Connections()
{
    static std::map<Display*, XErrors> connections;
    return connections;
}

int Handle(Display* display, XErrorEvent* error)
{
    const auto named = Connections().find(display);
    if (named != Connections().end() && named->second == XErrors::ignore)
        return 0;
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d, resource 0x%lx)\n", text, error->request_code,
                 error->resourceid);
    return 0;
}

}  // namespace

void HandleXErrors(Display* display, XErrors how)
{
    XSetErrorHandler(Handle);
    Connections()[display] = how;
}

void ForgetXErrors(Display* display)
{
    // A connection opened later may get the same address, and a leftover entry would then decide
    // about its errors.
    Connections().erase(display);
}
