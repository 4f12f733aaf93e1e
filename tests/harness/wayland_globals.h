// wayland_globals.h: the interfaces a Wayland compositor offers, as a client sees them in
// the registry. What SDL makes of a compositor depends on them (SDL3 prefers Wayland over
// X11 only where the compositor offers the fifo protocol), so a test asks the compositor.
#pragma once

#include <optional>
#include <set>
#include <string>

// The interface names that the compositor at socket (an absolute path) advertises; none if
// it can't be reached.
std::optional<std::set<std::string>> WaylandGlobals(const std::string& socket);
