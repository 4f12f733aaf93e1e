// desktop.h: a desktop that users run, started headless for one test: the displays it
// offers programs (its Wayland compositor, its X server or Xwayland), and the desktop's
// own ways to list, photograph and close their windows. Its runtime directory, log, X
// connection, wait for a window and the end of its processes are those of every display
// (display_server.h).
#pragma once

// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "display_server.h"
#include "files.h"

// A program's top-level window as the desktop lists it.
using DesktopWindow = ListedWindow;

class Desktop : public DisplayServer {
public:
    Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // What a program started in the session finds: the runtime directory, the Wayland
    // compositor where there is one, the X server with its authority file, the session bus.
    void AddTo(Launch& launch) const override;
    std::vector<CColor> Picture(WindowId window) override;

    // Whether programs find a Wayland compositor here, and its socket's absolute path.
    bool OffersWayland() const { return !waylandDisplay.empty(); }
    std::string WaylandSocket() const { return dir + "/" + waylandDisplay; }
    // Whether programs find an X display here (the desktop's X server or Xwayland).
    bool OffersX11() const { return !x11Display.empty(); }

protected:
    // A window is there once the desktop lists it with a size and, where it is an X11 one,
    // its program has drawn into it.
    WindowId Take(const DesktopWindow& window, TimePoint deadline) override;
    // The window's picture taken the desktop's own way; empty where it cannot be read
    // (what each desktop cannot do here is in its row of the table, desktops.cpp).
    virtual std::vector<CColor> Photograph(const DesktopWindow& window) = 0;

    // Starts the desktop's own process with the session's environment and extra, in a
    // process group of its own that the base ends as a whole, with its output in Log();
    // asUser runs it as an unprivileged user where the tests run as root (a compositor
    // that refuses root). Its buses are started before it, so that it ends before them.
    void Start(const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& extra, bool asUser = false);
    // Runs one of the desktop's tools in the session and returns what it printed; empty
    // where it did not end with status 0 (no test failure: a desktop's tool fails while
    // it starts).
    std::string Tool(const std::vector<std::string>& args) const;
    // Waits up to Deadline(seconds) for ready to hold, while the desktop runs; sets the
    // problem, with the end of the log, where it does not.
    bool WaitUntil(const std::function<bool()>& ready, double seconds, const std::string& what);
    // Connects to the X server named x11Display (with xauthority where set).
    bool ConnectX11();
    // Starts a private session bus, or a private bus that stands in for the system's (one
    // with no services on it, as in a container), in a process group of its own that the
    // base ends as a whole; returns whether it answers.
    enum class Bus { session, system };
    bool StartBus(Bus which = Bus::session);
    // The X window's pixels, read from its X server.
    std::vector<CColor> ReadX11(Window window) const;
    // The windows that an X11 window manager lists in its client list on the root window
    // (_NET_CLIENT_LIST, read by wmctrl -l), and its close request (wmctrl -c, which has
    // the manager ask the window to close as its close button does).
    std::vector<DesktopWindow> ClientList();
    void CloseThroughManager(Window window);

    std::string waylandDisplay;  // a socket name in dir, or empty where none
    std::string x11Display;      // ":N"
    std::string xauthority;      // the X server's authority file, where it needs one
    std::string busAddress;      // the session bus, where the desktop needs one
    std::string systemBus;       // the desktop's stand-in for the system bus, where it needs one
    uid_t user = 0;  // who the desktop runs as (an unprivileged user where asUser was asked)

private:
    pid_t desktop = -1;  // the desktop's process, for WaitUntil; the base ends its group
};
