// display_pair.h: an X server and a Wayland compositor side by side, both named to every
// program, as a Wayland desktop names its compositor and the Xwayland that serves X11
// programs. The program's window is on whichever display SDL chose.
#pragma once

#include <string>
#include <vector>

#include "display_server.h"
#include "weston.h"
#include "xserver.h"

class DisplayPair : public DisplayServer {
public:
    // Both displays are the caller's, and outlive the pair; Problem() is the first one's
    // that did not start.
    DisplayPair(XServer& xServer, Weston& compositor);

    // Both displays' variables; neither removes the other's.
    void AddTo(Launch& launch) const override;
    // Both displays' windows, the X server's first.
    std::vector<ListedWindow> Windows() override;
    // Watches both displays for the window's title, then waits on the one that has it.
    WindowId WaitForWindow(const std::string& title, double seconds) override;
    // The window on the display that holds it; none before a window opened.
    WindowInfo Describe(WindowId window) override;
    std::vector<CColor> Picture(WindowId window) override;
    void RequestClose(WindowId window) override;

    // The display that the window opened on; none before it did.
    const DisplayServer* Holder() const { return holder; }

private:
    XServer& xServer;
    Weston& compositor;
    DisplayServer* holder = nullptr;
};
