// desktops.cpp: how each desktop is started.
#include "desktops.h"

#include <fstream>

#include "gnome_shell.h"
#include "kwin.h"
#include "mutter.h"
#include "sway.h"
#include "window_manager.h"

namespace {

// i3 with no configuration of its own would ask for one in a window: an empty one will do.
std::vector<std::string> I3Command(const std::string& dir)
{
    const std::string configuration = dir + "/i3.conf";
    std::ofstream(configuration) << "# no key bindings, no bar\n";
    return {"i3", "-c", configuration};
}

}  // namespace

std::string NameOf(DesktopKind kind)
{
    switch (kind) {
    case DesktopKind::sway:
        return "Sway";
    case DesktopKind::swayWithoutXwayland:
        return "SwayWithoutXwayland";
    case DesktopKind::kwinWayland:
        return "KWinWayland";
    case DesktopKind::mutter:
        return "Mutter";
    case DesktopKind::gnomeShell:
        return "GnomeShell";
    case DesktopKind::xfwm4:
        return "Xfwm4";
    case DesktopKind::i3:
        return "I3";
    case DesktopKind::kwinX11:
        return "KWinX11";
    case DesktopKind::mutterX11:
        return "MutterX11";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, DesktopKind kind)
{
    return out << NameOf(kind);
}

std::string WhyNotHere(DesktopKind kind)
{
    if (kind == DesktopKind::mutterX11 && !MutterHasX11Mode())
        return "this release's mutter has no X11 mode (mutter --x11)";
    if (kind == DesktopKind::gnomeShell && !ShellHasHeadlessMode())
        return "this release's gnome-shell has no headless mode (gnome-shell --headless)";
    return {};
}

std::unique_ptr<Desktop> StartDesktop(DesktopKind kind)
{
    static const ScratchPath configurations{Scratch::directory, "desktop-conf"};
    switch (kind) {
    case DesktopKind::sway:
        return std::make_unique<Sway>();
    case DesktopKind::swayWithoutXwayland:
        return std::make_unique<Sway>(false);
    case DesktopKind::kwinWayland:
        return std::make_unique<KWinWayland>();
    case DesktopKind::mutter:
        return std::make_unique<Mutter>();
    case DesktopKind::gnomeShell:
        return std::make_unique<GnomeShell>();
    case DesktopKind::xfwm4:
        // Its compositor off, as on a machine without one: the window is read as drawn.
        return std::make_unique<WindowManager>(
            std::vector<std::string>{"xfwm4", "--compositor=off"});
    case DesktopKind::i3:
        return std::make_unique<WindowManager>(I3Command(configurations.path.string()));
    case DesktopKind::kwinX11:
        return std::make_unique<WindowManager>(std::vector<std::string>{"kwin_x11"});
    case DesktopKind::mutterX11:
        return std::make_unique<WindowManager>(
            std::vector<std::string>{"mutter", "--x11", "--replace"});
    }
    return nullptr;
}
