// display_server.cpp: what every display shares: its folder, its waits, its X connection and
// the end of its processes.
#include "display_server.h"

#include <poll.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace {

// Removes the lock files in /tmp of the X displays that name pid, a process that has
// ended, and those displays' sockets. A compositor that starts Xwayland reserves its
// displays so and removes them as it ends; one that had to be killed leaves them, and
// where they are root's, no other user's X server can take those numbers.
void RemoveXDisplaysOf(pid_t pid)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", error)) {
        const std::string name = entry.path().filename();
        if (!name.starts_with(".X") || !name.ends_with("-lock"))
            continue;
        pid_t holder = 0;
        std::ifstream(entry.path()) >> holder;
        if (holder != pid)
            continue;
        const std::string number = name.substr(2, name.size() - 2 - 5);  // .X<N>-lock
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::filesystem::remove("/tmp/.X11-unix/X" + number, error);
        std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace

DisplayServer::DisplayServer(const std::string& purpose, std::string log)
    : runtime(std::in_place, Scratch::directory, purpose), dir(runtime->path.string()),
      logName(std::move(log))
{
    if (dir.empty())
        problem = "mkdtemp failed";
}

DisplayServer::~DisplayServer()
{
    End();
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
    const pid_t awaited = pid;
    problem = WaitForReady(pid, name, Log(), ready, Deadline(seconds), what);
    // A process that ended has been waited for, and its number may soon be another's; a
    // group that it led may still hold processes, which End ends.
    if (pid < 0)
        std::erase_if(processes, [awaited](const Owned& owned) {
            return owned.pid == awaited && !owned.group;
        });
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

void DisplayServer::Own(pid_t pid, bool group, double grace)
{
    processes.push_back({.pid = pid, .group = group, .grace = grace});
}

void DisplayServer::End(int signal)
{
    CloseX11();
    while (!processes.empty()) {
        const Owned last = processes.back();
        processes.pop_back();
        StopProcess(last.pid, signal, last.grace, last.group);
        RemoveXDisplaysOf(last.pid);
    }
}
