// xserver.h: a private Xvfb server for one test, and a client connection to it.
#pragma once

#include <X11/Xlib.h>

#include <set>
#include <string>
#include <vector>

#include "display_server.h"

// The server's one screen, and whether it offers OpenGL (GLX) as most desktops' do and
// many remote and VNC servers don't.
struct XScreen {
    int width = 1024;
    int height = 768;
    int depth = 24;
    bool glx = true;
};

class XServer : public DisplayServer {
public:
    // Starts Xvfb on a free display number, its output in the log of a runtime folder of
    // its own, and connects to it; Ok() tells whether both worked, Problem() why not.
    explicit XServer(const XScreen& screen = {});
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", for a child's DISPLAY.
    const std::string& Name() const { return name; }
    Display* Connection() const { return x11; }
    // Closes this connection and ends the server with the signal, as a crash (SIGKILL)
    // or a shutdown (SIGTERM) would, while its other clients are still connected; Ok()
    // is false from then on.
    void Stop(int signal);

    // DISPLAY, and no Wayland compositor to prefer over it.
    void AddTo(Launch& launch) const override;
    // Every viewable window that has a title, in the order of the window tree.
    std::vector<ListedWindow> Windows() override;
    WindowId WaitForWindow(const std::string& title, double seconds) override;
    WindowInfo Describe(WindowId window) override;
    // A window that reaches past the screen's edges is read from the off-screen copy that
    // the Composite extension keeps of it, as the screen cannot show all of it.
    std::vector<CColor> Picture(WindowId window) override;
    // The close button's request: WM_DELETE_WINDOW.
    void RequestClose(WindowId window) override;

private:
    std::string name;
    std::set<Window> redirected;  // windows given an off-screen copy
};
