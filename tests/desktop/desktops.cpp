// desktops.cpp: the desktops' table.
#include "desktops.h"

#include <fstream>

#include "files.h"
#include "gnome_shell.h"
#include "kwin.h"
#include "mutter.h"
#include "sway.h"
#include "window_manager.h"

namespace {

// i3 with no configuration of its own would ask for one in a window: an empty one will do.
std::vector<std::string> I3Command()
{
    static const ScratchPath configurations{Scratch::directory, "desktop-conf"};
    const std::string configuration = configurations.path.string() + "/i3.conf";
    std::ofstream(configuration) << "# no key bindings, no bar\n";
    return {I3_PATH, "-c", configuration};
}

// The reason of the GNOME desktops, where now and then libdecor's GTK plugin waits for
// ever inside SDL_CreateWindow under SDL3: a fault of theirs (docs/upstream/libdecor-gtk-hang).
// With SDL's own choice of driver the program has SDL3 take the desktop's Xwayland first.
const char* const gtkPluginHangs = "the GTK plugin's known fault under SDL3 may hang some";

const std::vector<Driver> bothDrivers = {Driver::byDefault, Driver::wayland};
// With no Wayland compositor, or with no X display, SDL's own choice is the only one.
const std::vector<Driver> ownDriver = {Driver::byDefault};

}  // namespace

std::ostream& operator<<(std::ostream& out, const DesktopKind& kind)
{
    return out << kind.name;
}

const std::vector<DesktopKind>& DesktopKinds()
{
    static const std::vector<DesktopKind> kinds = {
        {.name = "Sway",
         .start = [] { return std::make_unique<Sway>(); },
         .drivers = bothDrivers,
         .tools = {"sway", "swaymsg", "grim", "xhost", "Xwayland", "dbus-daemon"},
         .packages = {"sway", "grim", "xwayland", "x11-xserver-utils", "dbus"}},
        {.name = "KWinWayland",
         .start = [] { return std::make_unique<KWinWayland>(); },
         .drivers = bothDrivers,
         .cannot = {.photographWayland =
                        "KWin cannot photograph a Wayland window on its GPU-less virtual "
                        "output: its screenshot interface answers \"Screenshot got cancelled\""},
         .tools = {"kwin_wayland", "gdbus", "Xwayland", "dbus-daemon"},
         .packages = {"kwin-wayland", "kwin-style-breeze", "xwayland", "libglib2.0-bin", "dbus"}},
        {.name = "Mutter",
         .start = [] { return std::make_unique<Mutter>(); },
         .drivers = bothDrivers,
         .cannot = {.listWayland = "mutter without GNOME's shell offers no way to list, read or "
                                   "close a native Wayland window from outside (gnome-shell's "
                                   "Eval does)",
                    .gtkPluginHangs = gtkPluginHangs},
         .tools = {"mutter", "Xwayland", "wmctrl", "dbus-daemon"},
         .packages = {"mutter", "xwayland", "wmctrl", "dbus"}},
        {.name = "GnomeShell",
         .start = [] { return std::make_unique<GnomeShell>(); },
         .drivers = bothDrivers,
         .cannot = {.here = ShellHasHeadlessMode,
                    .notHere = "this release's gnome-shell has no headless mode (gnome-shell "
                               "--headless)",
                    .gtkPluginHangs = gtkPluginHangs},
         .tools = {"gnome-shell", "Xwayland", "wmctrl", "gdbus", "convert", "dbus-daemon"},
         .packages = {"gnome-shell", "xwayland", "wmctrl", "libglib2.0-bin", "imagemagick",
                      "dbus"}},
        {.name = "SwayWithoutXwayland",
         .start = [] { return std::make_unique<Sway>(false); },
         .drivers = ownDriver,
         .tools = {"sway", "swaymsg", "grim", "dbus-daemon"},
         .packages = {"sway", "grim", "dbus"}},
        // Its compositor off, as on a machine without one: the window is read as drawn.
        {.name = "Xfwm4",
         .start =
             [] {
                 return std::make_unique<WindowManager>(
                     std::vector<std::string>{XFWM4_PATH, "--compositor=off"});
             },
         .drivers = ownDriver,
         .tools = {"xfwm4", "wmctrl", "dbus-daemon"},
         .packages = {"xfwm4", "wmctrl", "dbus"}},
        {.name = "I3",
         .start = [] { return std::make_unique<WindowManager>(I3Command()); },
         .drivers = ownDriver,
         .tools = {"i3", "wmctrl", "dbus-daemon"},
         .packages = {"i3-wm", "wmctrl", "dbus"}},
        {.name = "KWinX11",
         .start =
             [] {
                 return std::make_unique<WindowManager>(std::vector<std::string>{KWIN_X11_PATH});
             },
         .drivers = ownDriver,
         .tools = {"kwin_x11", "wmctrl", "dbus-daemon"},
         .packages = {"kwin-x11", "wmctrl", "dbus"}},
        {.name = "MutterX11",
         .start =
             [] {
                 return std::make_unique<WindowManager>(
                     std::vector<std::string>{MUTTER_PATH, "--x11", "--replace"});
             },
         .drivers = ownDriver,
         .cannot = {.here = MutterHasX11Mode,
                    .notHere = "this release's mutter has no X11 mode (mutter --x11)"},
         .tools = {"mutter", "wmctrl", "dbus-daemon"},
         .packages = {"mutter", "wmctrl", "dbus"}},
    };
    return kinds;
}
