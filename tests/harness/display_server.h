// display_server.h: the base of every display that a test starts (Xvfb, weston, the two
// side by side, a desktop): why it did not start, its runtime folder and log, its windows
// listed and waited for, its X connection with Xlib's errors handled, the end of the
// processes it started, and the few things the window tests ask of it, which each kind
// answers its own way.
#pragma once

// Xlib's macros (None, Bool, Status) break Google Test's headers: a file that includes both
// includes Google Test first.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "color.h"
#include "deadline.h"
#include "files.h"
#include "x_errors.h"

// A top-level window as the display server sees it.
struct WindowInfo {
    std::string title;
    int x = 0;  // top-left corner of the window's content on the screen
    int y = 0;
    int width = 0;  // the content, without decorations
    int height = 0;
};

// A window on the display; 0 is none. An X window id, or the compositor's own number.
using WindowId = std::uint64_t;

// A program's top-level window as the display lists it.
struct ListedWindow {
    WindowId id = 0;  // the display's own number for it
    WindowInfo info;  // title, and where the content is on the screen and its size
    Window x11 = 0;   // its X window where it is an X11 one, else 0
    pid_t pid = 0;    // its program's process where the display knows it, else 0
};

class DisplayServer {
public:
    // Closes the X connection and ends the processes (End), then removes the runtime folder.
    virtual ~DisplayServer();
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    // Whether the display started and answers; Problem() says why not.
    bool Ok() const { return problem.empty(); }
    const std::string& Problem() const { return problem; }
    // Adds to a child's launch what leads it to this display and to no other.
    virtual void AddTo(Launch& launch) const = 0;
    // Every top-level window of a program on the display, listed the display's own way.
    virtual std::vector<ListedWindow> Windows() = 0;
    // The listed window of that number; all zero if it is gone.
    ListedWindow Find(WindowId window);
    // Waits up to seconds for a window titled title that is being drawn into; 0 if none.
    // By default, lists the windows until one titled title is listed and Take takes it.
    virtual WindowId WaitForWindow(const std::string& title, double seconds);
    // By default the window as Windows lists it: all zero once it is gone.
    virtual WindowInfo Describe(WindowId window);
    // What the window shows, opaque, row after row from the top; empty if it can't be read.
    virtual std::vector<CColor> Picture(WindowId window) = 0;
    // Asks the window to close the way the user's close button does.
    virtual void RequestClose(WindowId window) = 0;

protected:
    // A display with no runtime folder of its own.
    DisplayServer() = default;
    // A display with a runtime folder of its own, /tmp/veradune-<purpose>-XXXXXX, removed
    // with all it holds at the end, and its log in it, named log.
    DisplayServer(const std::string& purpose, std::string log);

    // Whether the listed window titled as awaited is the display's window now: its id, or
    // 0 to go on waiting until deadline. By default, at once.
    virtual WindowId Take(const ListedWindow& window, TimePoint deadline);
    // The log that the display's process writes, in the runtime folder.
    std::string Log() const { return dir + "/" + logName; }
    // Waits up to Deadline(seconds) for ready to hold while the display's process pid runs;
    // sets the problem, with what was awaited and the end of the log, where it does not.
    bool WaitUntilReady(pid_t& pid, const std::string& name, const std::function<bool()>& ready,
                        double seconds, const std::string& what);
    // Connects to the X server name (with the authority file xauthority where one is
    // given) as the display's connection x11, its errors handled as how says; sets the
    // problem where it cannot.
    bool OpenX11(const std::string& name, XErrors how, const std::string& xauthority = "");
    // Closes x11, before the X server goes.
    void CloseX11();
    // Hands over a process that the display started, for End to end: with group, the
    // whole process group that it leads (SpawnOptions::ownGroup); with SIGKILL where it
    // has not ended within grace seconds of its signal.
    void Own(pid_t pid, bool group = false, double grace = Deadline(5));
    // Closes x11, then ends every process handed over, the last one first (a desktop
    // before the bus that it was started on), with signal, and removes the X displays'
    // lock files and sockets in /tmp that name one of them (a desktop that had to be
    // killed leaves its own); nothing is left to end after it. A display that holds
    // another one as a member (a window manager its Xvfb) calls it in its destructor,
    // before that member goes.
    void End(int signal = SIGTERM);

    std::string problem;  // empty while the display is fine
    // The runtime folder (XDG_RUNTIME_DIR where the display has one), and its path; empty
    // where it could not be made or the display has none.
    const std::optional<ScratchPath> runtime;
    const std::string dir;
    Display* x11 = nullptr;      // the display's connection to its X server, where it has one
    double listingPause = 0.01;  // seconds between two listings while a window is awaited

private:
    // A process handed over with Own.
    struct Owned {
        pid_t pid = -1;
        bool group = false;
        double grace = 0;
    };

    const std::string logName;
    std::vector<Owned> processes;  // in the order they were handed over
};
