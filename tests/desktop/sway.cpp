// sway.cpp: sway's process, its IPC through swaymsg, and grim's pictures of its output.
#include "sway.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "picture_reading.h"

namespace {

// The name of the user the tests run as.
std::string User()
{
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) != 0 || found == nullptr)
        return "root";
    return found->pw_name;
}

// One 1280 x 800 output; Xwayland started at once, and told to let the test's user in
// (sway's Xwayland admits only the user sway runs as), before the session is ready: the
// line with both displays' names is written last. Without Xwayland sway names no X
// display, and the line holds the Wayland display alone.
std::string Configuration(const std::string& ready, bool xwayland)
{
    const std::string written =
        "echo \"$WAYLAND_DISPLAY $DISPLAY\" >" + ready + ".new && mv " + ready + ".new " + ready;
    return "output HEADLESS-1 resolution 1280x800 position 0 0\n" +
           (xwayland ? "xwayland enable\nexec sh -c '" XHOST_PATH
                       " +si:localuser:$0 >/dev/null && " +
                           written + "' " + User() + "\n"
                     : "xwayland disable\nexec sh -c '" + written + "'\n");
}

void Collect(const nlohmann::json& node, std::vector<DesktopWindow>& windows)
{
    // A view: a container that a program's surface fills.
    if (node.value("type", "") == "con" || node.value("type", "") == "floating_con") {
        if (node.contains("pid") && node["pid"].is_number() && node.value("visible", false)) {
            DesktopWindow window;
            window.id = node.value("id", 0ull);
            window.info.title = node.value("name", "");
            window.pid = node.value("pid", 0);
            // The content: the view's rectangle inside its container's, on the screen.
            const nlohmann::json& rect = node["rect"];
            const nlohmann::json& content = node["window_rect"];
            window.info.x = rect.value("x", 0) + content.value("x", 0);
            window.info.y = rect.value("y", 0) + content.value("y", 0);
            window.info.width = content.value("width", 0);
            window.info.height = content.value("height", 0);
            if (node.value("shell", "") == "xwayland")
                window.x11 = node.value("window", 0ul);
            windows.push_back(window);
        }
    }
    for (const char* children : {"nodes", "floating_nodes"})
        if (node.contains(children))
            for (const nlohmann::json& child : node[children])
                Collect(child, windows);
}

}  // namespace

Sway::Sway(bool xwayland)
{
    // A session has its bus, which sway itself does without; without one, programs that
    // look for it would start one tied to the X display.
    if (!StartBus())
        return;
    const std::string ready = dir + "/ready";
    std::ofstream(dir + "/sway.conf") << Configuration(ready, xwayland);
    // sway refuses to run as root.
    Start({SWAY_PATH, "-c", dir + "/sway.conf"},
          {{"WLR_BACKENDS", "headless"},
           {"WLR_LIBINPUT_NO_DEVICES", "1"},
           {"WLR_RENDERER", "pixman"}},
          true);
    if (!WaitUntil([&ready] { return std::filesystem::exists(ready); }, 20,
                   "Wayland and X11 displays from sway (are sway, xwayland and x11-xserver-utils "
                   "installed?)"))
        return;
    std::istringstream names(ReadFile(ready));
    names >> waylandDisplay >> x11Display;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("sway-ipc."))
            ipcSocket = entry.path().string();
    if (ipcSocket.empty())
        problem = "sway made no IPC socket:\n" + LogTail(Log());
    else if (xwayland)
        ConnectX11();
}

std::string Sway::Message(const std::vector<std::string>& args) const
{
    std::vector<std::string> command = {SWAYMSG_PATH, "-s", ipcSocket};
    command.insert(command.end(), args.begin(), args.end());
    return Tool(command);
}

std::vector<DesktopWindow> Sway::Windows()
{
    std::vector<DesktopWindow> windows;
    const nlohmann::json tree =
        nlohmann::json::parse(Message({"-r", "-t", "get_tree"}), nullptr, false);
    if (!tree.is_discarded())
        Collect(tree, windows);
    return windows;
}

void Sway::RequestClose(WindowId window)
{
    Message({"[con_id=" + std::to_string(window) + "]", "kill"});
}

std::vector<CColor> Sway::Photograph(const DesktopWindow& window)
{
    const WindowInfo& info = window.info;
    const std::string ppm =
        Tool({GRIM_PATH, "-t", "ppm", "-g",
              std::to_string(info.x) + "," + std::to_string(info.y) + " " +
                  std::to_string(info.width) + "x" + std::to_string(info.height),
              "-"});
    return ReadPpm(ppm, info.width, info.height);
}
