// kwin.h: KDE's KWin as a Wayland compositor with Xwayland, on its virtual (GPU-less)
// output, with the Breeze decorations that KDE draws its title bars with. Windows are
// listed and closed by KWin scripts loaded over the session bus, whose output KWin writes
// to its log; X11 windows are photographed from its Xwayland.
#pragma once

#include "desktop.h"

class KWinWayland : public Desktop {
public:
    KWinWayland();

    std::vector<DesktopWindow> Windows() override;
    // The script's closeWindow(): the close request (xdg_toplevel.close or WM_DELETE_WINDOW).
    void RequestClose(WindowId window) override;

protected:
    std::vector<CColor> Photograph(const DesktopWindow& window) override;

private:
    // Runs the script's body in KWin and returns the lines it printed.
    std::vector<std::string> RunScript(const std::string& body);

    std::vector<std::string> ids;  // KWin's ids of the windows listed; a WindowId is 1 + index
    int scripts = 0;
};
