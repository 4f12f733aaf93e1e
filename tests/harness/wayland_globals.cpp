// wayland_globals.cpp: a client that connects, reads the registry once and leaves.
#include "wayland_globals.h"

#include <wayland-client.h>

#include <cstdint>

namespace {

void Announced(void* data, wl_registry* /*registry*/, std::uint32_t /*name*/, const char* interface,
               std::uint32_t /*version*/)
{
    static_cast<std::set<std::string>*>(data)->insert(interface);
}

void Removed(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener listener = {Announced, Removed};

}  // namespace

std::optional<std::set<std::string>> WaylandGlobals(const std::string& socket)
{
    // An absolute path is connected to as it is, whatever XDG_RUNTIME_DIR says.
    wl_display* display = wl_display_connect(socket.c_str());
    if (display == nullptr)
        return std::nullopt;
    std::set<std::string> interfaces;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &interfaces);
    // One round trip: the compositor has announced every global before it answers.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered)
        return std::nullopt;
    return interfaces;
}
