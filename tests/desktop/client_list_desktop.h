// client_list_desktop.h: a desktop whose X window manager holds the program's windows:
// a window manager on Xvfb (xfwm4, i3, kwin_x11, mutter --x11), or mutter as the window
// manager of its Xwayland. Windows are listed from the manager's client list on the root
// window (_NET_CLIENT_LIST, read by wmctrl -l), read from the X server, and closed with
// wmctrl -c, which asks the manager to close them as its close button does.
#pragma once

#include "desktop.h"

class ClientListDesktop : public Desktop {
public:
    std::vector<DesktopWindow> Windows() override;
    void RequestClose(WindowId window) override;

protected:
    std::vector<CColor> Photograph(const DesktopWindow& window) override;
};
