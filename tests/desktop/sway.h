// sway.h: sway, a tiling Wayland compositor, with Xwayland or with it turned off
// (xwayland disable), headless on wlroots' pixman renderer. Windows are listed from its tree
// (swaymsg -t get_tree), photographed from its output (grim) and closed with its kill command,
// which asks the window to close.
#pragma once

#include "desktop.h"

class Sway : public Desktop {
public:
    explicit Sway(bool xwayland = true);

    std::vector<DesktopWindow> Windows() override;
    // swaymsg "[con_id=N] kill": the close request (xdg_toplevel.close or WM_DELETE_WINDOW).
    void RequestClose(WindowId window) override;

protected:
    std::vector<CColor> Photograph(const DesktopWindow& window) override;

private:
    std::string Message(const std::vector<std::string>& args) const;
    std::string ipcSocket;
};
