// window_manager.cpp: a window manager's process on Xvfb.
#include "window_manager.h"

WindowManager::WindowManager(const std::vector<std::string>& command)
{
    if (!problem.empty())
        return;
    if (!server.Ok()) {
        problem = server.Problem();
        return;
    }
    x11Display = server.Name();
    // KWin and mutter talk to the session bus; the others do without.
    if (!StartBus())
        return;
    Start(command, {});
    // An EWMH manager names itself on the root window once it manages the screen.
    const auto managed = [this] { return !Tool({WMCTRL_PATH, "-m"}).empty(); };
    WaitUntil(managed, 20, "window manager on " + x11Display + " (is wmctrl installed?)") &&
        ConnectX11();
}
