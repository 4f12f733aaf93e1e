// mutter.cpp: mutter's process, and its Xwayland's display and authority file.
#include "mutter.h"

#include <filesystem>
#include <regex>

#include "ended_with.h"

bool MutterHasX11Mode()
{
    return ExpectToolOutput({MUTTER_PATH, "--help"}).find("--x11") != std::string::npos;
}

Mutter::Mutter() : Mutter(MUTTER_PATH, NothingMore, false) {}

Mutter::Mutter(const std::string& program, const std::function<Environment()>& prepare,
               bool systemBus)
{
    if (!StartBus() || (systemBus && !StartBus(Bus::system)))
        return;
    const Environment extra = prepare();
    Start({program, "--headless", "--wayland", "--virtual-monitor", "1280x800", "--wayland-display",
           "wayland-mutter"},
          extra);
    // Mutter names its Xwayland's display in its log, and keeps the authority file that
    // X11 clients need in the runtime directory.
    const std::regex named("Using public X11 display (:[0-9]+)");
    WaitUntil(
        [&] {
            std::smatch found;
            const std::string log = ReadFile(Log());
            if (!std::regex_search(log, found, named))
                return false;
            x11Display = found[1];
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth."))
                    xauthority = entry.path().string();
            return !xauthority.empty() && std::filesystem::exists(dir + "/wayland-mutter");
        },
        30, "Wayland and X11 displays from " + program + " (are it and xwayland installed?)");
    if (!problem.empty())
        return;
    waylandDisplay = "wayland-mutter";
    // Programs can connect once its X11 window manager has taken Xwayland's screen.
    const auto managed = [this] { return !Tool({WMCTRL_PATH, "-m"}).empty(); };
    ConnectX11() &&
        WaitUntil(managed, 20, "window manager on mutter's Xwayland (is wmctrl installed?)");
}
