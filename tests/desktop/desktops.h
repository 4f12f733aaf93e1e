// desktops.h: the desktops that the tests start, by name, and what each can do here.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "desktop.h"

enum class DesktopKind {
    sway,
    swayWithoutXwayland,
    kwinWayland,
    mutter,
    gnomeShell,
    xfwm4,
    i3,
    kwinX11,
    mutterX11
};

// The desktop's name in tests' names and messages: "Sway", "SwayWithoutXwayland",
// "KWinWayland", "Xfwm4".
std::string NameOf(DesktopKind kind);
std::ostream& operator<<(std::ostream& out, DesktopKind kind);

// Why the desktop cannot be started on this release at all; empty where it can (mutter's
// X11 mode is gone from later releases; a shell without a headless mode cannot run here).
std::string WhyNotHere(DesktopKind kind);

// Starts the desktop headless in a session of its own; Ok() says whether it came up.
std::unique_ptr<Desktop> StartDesktop(DesktopKind kind);
