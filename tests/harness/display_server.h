// display_server.h: a display server that one test starts for itself, seen through the few
// things the window tests ask of it. X servers and Wayland compositors answer them each in
// their own way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "child_process.h"
#include "color.h"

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

class DisplayServer {
public:
    DisplayServer() = default;
    virtual ~DisplayServer() = default;
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    // Whether the server started and answers; Problem() says why not.
    virtual bool Ok() const = 0;
    virtual const std::string& Problem() const = 0;
    // Adds to a child's launch what leads it to this display and to no other.
    virtual void AddTo(Launch& launch) const = 0;
    // Waits up to seconds for a window titled title that is being drawn into; 0 if none.
    virtual WindowId WaitForWindow(const std::string& title, double seconds) = 0;
    virtual WindowInfo Describe(WindowId window) = 0;
    // What the window shows, opaque, row after row from the top; empty if it can't be read.
    virtual std::vector<CColor> Picture(WindowId window) = 0;
    // Asks the window to close the way the user's close button does.
    virtual void RequestClose(WindowId window) = 0;
};
