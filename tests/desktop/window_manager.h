// window_manager.h: an X11 desktop: a window manager (xfwm4, i3, kwin_x11, mutter --x11)
// on a private Xvfb, its windows listed, read and closed through the manager
// (client_list_desktop.h).
#pragma once

#include "client_list_desktop.h"
#include "xserver.h"

class WindowManager : public ClientListDesktop {
public:
    // Starts Xvfb with a 1280 x 800 screen, then the manager's command on it, and returns
    // once the manager has taken the screen (it names itself on the root window).
    explicit WindowManager(const std::vector<std::string>& command);
    // Ends the manager and its bus while their Xvfb still runs.
    ~WindowManager() override { End(); }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    XServer server{XScreen{.width = 1280, .height = 800}};
};
