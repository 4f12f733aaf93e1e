// kwin.cpp: KWin's process, and the scripts that list and close its windows.
#include "kwin.h"

#include <sys/xattr.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "xwindow.h"

namespace {

// Debian 12's kwin_wayland carries a file capability (cap_sys_resource) that a container
// may be unable to grant, and exec then fails. A copy without it runs; it keeps the name,
// as Qt finds KWin's platform plugin by the program's name.
std::string Program(const std::string& dir)
{
    const std::filesystem::path installed = KWIN_WAYLAND_PATH;
    if (getxattr(installed.c_str(), "security.capability", nullptr, 0) < 0)
        return installed.string();
    std::string copy = dir + "/bin/" + installed.filename().string();
    std::error_code failed;
    std::filesystem::create_directories(dir + "/bin", failed);
    std::filesystem::copy_file(installed, copy, failed);
    return copy;
}

// One line a window: its id, its process, its X window (0 for a Wayland one, and from
// KWin 6 on for every one), the content's rectangle
// (clientGeometry; before KWin 6, bufferGeometry, which is the content of a Wayland window)
// and the caption.
const char* const listing = R"(
var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < windows.length; ++i) {
    var w = windows[i];
    if (!w.normalWindow)
        continue;
    var r = w.clientGeometry ? w.clientGeometry : w.bufferGeometry;
    print(MARK + " " + w.internalId + " " + w.pid + " " + (w.windowId ? w.windowId : 0) + " " +
          Math.round(r.x) + " " + Math.round(r.y) + " " + Math.round(r.width) + " " +
          Math.round(r.height) + " " + w.caption);
}
)";

}  // namespace

KWinWayland::KWinWayland()
{
    if (!StartBus())
        return;
    const std::string ready = dir + "/ready";
    const std::string reporter = dir + "/report-displays";
    // It ends at once: KWin starts it in a process group of its own, which ending KWin's
    // would not reach, and with its Xwayland's listening sockets open.
    std::ofstream(reporter) << "#!/bin/sh\necho \"$WAYLAND_DISPLAY $DISPLAY\" >" << ready
                            << ".new && mv " << ready << ".new " << ready << "\n";
    std::filesystem::permissions(reporter, std::filesystem::perms::owner_all);
    // The programs named after the options start once the session is up, Xwayland
    // included, with both displays in their environment.
    Start({Program(dir), "--virtual", "--width", "1280", "--height", "800", "--socket",
           "wayland-kwin", "--xwayland", reporter},
          {{"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1"}});
    if (!WaitUntil([&ready] { return std::filesystem::exists(ready); }, 30,
                   "Wayland and X11 displays from KWin (are kwin-wayland and xwayland installed?)"))
        return;
    std::istringstream names(ReadFile(ready));
    names >> waylandDisplay >> x11Display;
    if (!ConnectX11())
        return;
    WaitUntil(
        [this] {
            return !Tool({GDBUS_PATH, "introspect", "--session", "--dest", "org.kde.KWin",
                          "--object-path", "/Scripting"})
                        .empty();
        },
        20, "scripting interface from KWin (is libglib2.0-bin installed?)");
}

std::vector<std::string> KWinWayland::RunScript(const std::string& body)
{
    const std::string name = "veradune" + std::to_string(++scripts);
    const std::string mark = "veradune-" + name;
    const std::string path = dir + "/" + name + ".js";
    std::ofstream(path) << "var MARK = \"" << mark << "\";\n"
                        << body << "print(MARK + \"-end\");\n";
    const std::string bus = "org.kde.KWin";
    const std::string loaded =
        Tool({GDBUS_PATH, "call", "--session", "--dest", bus, "--object-path", "/Scripting",
              "--method", "org.kde.kwin.Scripting.loadScript", path, name});
    // gdbus prints "(N,)".
    std::string number;
    std::copy_if(loaded.begin(), loaded.end(), std::back_inserter(number),
                 [](char c) { return c >= '0' && c <= '9'; });
    std::vector<std::string> lines;
    if (number.empty())
        return lines;
    // The script's object: /Scripting/ScriptN from KWin 6 on, /N before.
    for (const std::string& object : {"/Scripting/Script" + number, "/" + number})
        if (!Tool({GDBUS_PATH, "call", "--session", "--dest", bus, "--object-path", object,
                   "--method", "org.kde.kwin.Script.run"})
                 .empty())
            break;
    // KWin prints a script's lines into its log as "js: ..."; the last one marks the end.
    const std::string prefix = mark + " ";
    bool ended = false;
    WaitUntil(
        [&] {
            lines.clear();
            std::istringstream log(ReadFile(Log()));
            for (std::string line; std::getline(log, line);) {
                const std::size_t at = line.find(mark);
                if (at == std::string::npos)
                    continue;
                if (line.compare(at, prefix.size(), prefix) == 0)
                    lines.push_back(line.substr(at + prefix.size()));
                else if (line.compare(at, mark.size() + 4, mark + "-end") == 0)
                    ended = true;
            }
            return ended;
        },
        10, "answer from the KWin script " + name);
    Tool({GDBUS_PATH, "call", "--session", "--dest", bus, "--object-path", "/Scripting", "--method",
          "org.kde.kwin.Scripting.unloadScript", name});
    return lines;
}

std::vector<DesktopWindow> KWinWayland::Windows()
{
    std::vector<DesktopWindow> windows;
    for (const std::string& line : RunScript(listing)) {
        std::istringstream fields(line);
        std::string id;
        DesktopWindow window;
        if (!(fields >> id >> window.pid >> window.x11 >> window.info.x >> window.info.y >>
              window.info.width >> window.info.height))
            continue;
        fields.get();
        std::getline(fields, window.info.title);
        const auto known = std::find(ids.begin(), ids.end(), id);
        window.id = static_cast<WindowId>(known - ids.begin()) + 1;
        if (known == ids.end())
            ids.push_back(id);
        // KWin 6 no longer tells a script which X window is a window's, so an X11 window
        // is found on Xwayland by the process its program names.
        if (window.x11 == 0 && x11 != nullptr) {
            window.x11 = xwindow::FindViewable(x11, [this, &window](Window w) {
                return xwindow::PidOf(x11, w) == window.pid;
            });
        }
        // Before KWin 6 an X11 window's rectangle is its frame's: its content is the X
        // window, as Xwayland holds it.
        if (window.x11 != 0 && x11 != nullptr) {
            const xwindow::Size size = xwindow::SizeOf(x11, window.x11);
            window.info.width = size.width;
            window.info.height = size.height;
        }
        windows.push_back(window);
    }
    return windows;
}

void KWinWayland::RequestClose(WindowId window)
{
    if (window == 0 || window > ids.size())
        return;
    RunScript(
        "var windows = workspace.windowList ? workspace.windowList() : "
        "workspace.clientList();\n"
        "for (var i = 0; i < windows.length; ++i)\n"
        "    if (String(windows[i].internalId) == \"" +
        ids[window - 1] + "\")\n        windows[i].closeWindow();\n");
}

// Only X11 windows, from its Xwayland: its own screenshot interface photographs no
// Wayland window here (the row's photographWayland in desktops.cpp says why).
std::vector<CColor> KWinWayland::Photograph(const DesktopWindow& window)
{
    return window.x11 != 0 ? ReadX11(window.x11) : std::vector<CColor>();
}
