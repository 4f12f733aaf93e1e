// display_server.cpp: what every display shares: its folder, its waits and its X connection.
#include "display_server.h"

#include <poll.h>

#include <cstdlib>
#include <utility>

DisplayServer::DisplayServer(const std::string& purpose, std::string log)
    : runtime(std::in_place, Scratch::directory, purpose), dir(runtime->path.string()),
      logName(std::move(log))
{
    if (dir.empty())
        problem = "mkdtemp failed";
}

DisplayServer::~DisplayServer()
{
    CloseX11();
}

ListedWindow DisplayServer::Find(WindowId window)
{
    for (const ListedWindow& listed : Windows())
        if (listed.id == window)
            return listed;
    return {};
}

WindowId DisplayServer::WaitForWindow(const std::string& title, double seconds)
{
    const TimePoint deadline = SecondsFromNow(seconds);
    while (SecondsUntil(deadline) > 0) {
        for (const ListedWindow& window : Windows())
            if (window.info.title == title)
                if (const WindowId taken = Take(window, deadline); taken != 0)
                    return taken;
        poll(nullptr, 0, static_cast<int>(listingPause * 1000));
    }
    return 0;
}

WindowInfo DisplayServer::Describe(WindowId window)
{
    return Find(window).info;
}

WindowId DisplayServer::Take(const ListedWindow& window, TimePoint /*deadline*/)
{
    return window.id;
}

bool DisplayServer::WaitUntilReady(pid_t& pid, const std::string& name,
                                   const std::function<bool()>& ready, double seconds,
                                   const std::string& what)
{
    if (!problem.empty())
        return false;
    problem = WaitForReady(pid, name, Log(), ready, Deadline(seconds), what);
    return problem.empty();
}

bool DisplayServer::OpenX11(const std::string& name, XErrors how, const std::string& xauthority)
{
    // Xlib reads the authority file's name from the environment alone.
    if (!xauthority.empty())
        setenv("XAUTHORITY", xauthority.c_str(), 1);
    x11 = XOpenDisplay(name.c_str());
    if (!xauthority.empty())
        unsetenv("XAUTHORITY");
    if (x11 == nullptr)
        problem = "cannot connect to the X server " + name;
    else
        HandleXErrors(x11, how);
    return x11 != nullptr;
}

void DisplayServer::CloseX11()
{
    if (x11 != nullptr) {
        ForgetXErrors(x11);
        XCloseDisplay(x11);
    }
    x11 = nullptr;
}
