// window_manager.h: an X11 desktop: a window manager (xfwm4, i3, kwin_x11, mutter --x11)
// on a private Xvfb. Windows are listed from the manager's client list on the root window
// (_NET_CLIENT_LIST, read by wmctrl -l), read from the X server, and closed with
// wmctrl -c, which asks the manager to close them as its close button does.
#pragma once

#include "desktop.h"
#include "xserver.h"

class WindowManager : public Desktop {
public:
    // Starts Xvfb with a 1280 x 800 screen, then the manager's command on it, and returns
    // once the manager has taken the screen (it names itself on the root window).
    explicit WindowManager(const std::vector<std::string>& command);
    ~WindowManager() override { End(); }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    std::vector<DesktopWindow> Windows() override;
    void RequestClose(WindowId window) override;

protected:
    std::vector<CColor> Photograph(const DesktopWindow& window) override;

private:
    XServer server{XScreen{.width = 1280, .height = 800}};
};
