// xserver.h: a private Xvfb server for one test, and a client connection to it.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

class XServer {
public:
    // Starts Xvfb on a free display number and connects to it; Ok() tells whether both
    // worked, Problem() why not.
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Ok() const { return display != nullptr; }
    const std::string& Problem() const { return problem; }
    // ":N", for a child's DISPLAY.
    const std::string& Name() const { return name; }
    Display* Connection() const { return display; }
    // Closes this connection and ends the server with the signal, as a crash (SIGKILL)
    // or a shutdown (SIGTERM) would, while its other clients are still connected.
    void Stop(int signal);

private:
    pid_t pid = -1;
    std::string name;
    std::string problem;
    Display* display = nullptr;
};
