// desktops.h: the table of the desktops that the tests start: a row each, with its name,
// how it starts, the drivers a user would start the program with there, what it cannot
// do here and why, and the tools and packages it needs.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desktop.h"

// SDL's own choice (SDL_VIDEODRIVER unset), or its native Wayland driver, which the
// README gives for a native Wayland window.
enum class Driver { byDefault, wayland };

// What a desktop cannot do here, each with the reason that a skip gives; empty where it can.
struct DesktopLimits {
    // Whether this release has the desktop at all, and why not where it has not.
    std::function<bool()> here = [] { return true; };
    std::string notHere = {};
    std::string listWayland = {};        // why it cannot list a native Wayland window
    std::string photographWayland = {};  // why it cannot photograph one
    // Why SDL3 may never show a native Wayland window there with libdecor's GTK plugin,
    // which only a user who names the Wayland driver meets; such a start is counted.
    std::string gtkPluginHangs = {};
};

struct DesktopKind {
    std::string name;                                 // in tests' names and messages: "Sway"
    std::function<std::unique_ptr<Desktop>()> start;  // headless, in a session of its own
    std::vector<Driver> drivers;
    DesktopLimits cannot = {};
    // The programs it runs, each found by CMake (tests/desktop/CMakeLists.txt reads them
    // here) and handed to the code as <TOOL>_PATH, and the Debian packages that they come
    // from, which scripts/lint.sh checks against desktop_packages (scripts/packages.sh).
    std::vector<std::string> tools = {};
    std::vector<std::string> packages = {};

    // Why this release cannot start it; empty where it can.
    std::string WhyNotHere() const { return cannot.here() ? std::string() : cannot.notHere; }
    // Why it cannot list a program's window here, an X11 one or a native Wayland one.
    std::string ListProblem(bool x11Window) const { return x11Window ? "" : cannot.listWayland; }
    // Why it cannot photograph the window here.
    std::string PictureProblem(const DesktopWindow& window) const
    {
        return window.x11 != 0 ? "" : cannot.photographWayland;
    }
};

std::ostream& operator<<(std::ostream& out, const DesktopKind& kind);

// The table, one row a desktop.
const std::vector<DesktopKind>& DesktopKinds();
