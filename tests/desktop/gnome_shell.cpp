// gnome_shell.cpp: the shell's process, the extension that opens its Eval call, and the
// scripts that list and close windows.
#include "gnome_shell.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "ended_with.h"
#include "picture_reading.h"

namespace {

const char* const uuid = "veradune-tests@invalid";

// The shell's major version: from 45 on its extensions are modules.
int ShellVersion()
{
    std::smatch found;
    const std::string out = ExpectToolOutput({GNOME_SHELL_PATH, "--version"});
    return std::regex_search(out, found, std::regex("([0-9]+)")) ? std::stoi(found[1]) : 0;
}

// The extension, and settings kept in a key file that enable it, with the version check
// off, as the shell reads them at start-up; and no animation between a window and its
// picture.
void WriteExtension(const std::string& dir)
{
    const int version = ShellVersion();
    const std::string home = dir + "/share/gnome-shell/extensions/" + uuid;
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(dir + "/config/glib-2.0/settings");
    std::ofstream(home + "/metadata.json")
        << R"({"uuid": ")" << uuid
        << R"(", "name": "Veradune tests", "description": "Opens Eval to the tests", )"
        << R"("shell-version": [")" << version << R"("]})"
        << "\n";
    std::ofstream extension(home + "/extension.js");
    if (version >= 45)
        extension << "export default class {\n"
                     "    enable() { global.context.unsafe_mode = true; }\n"
                     "    disable() {}\n"
                     "}\n";
    else
        extension
            << "function init() {\n"
               "    return { enable() { global.context.unsafe_mode = true; }, disable() {} };\n"
               "}\n";
    std::ofstream(dir + "/config/glib-2.0/settings/keyfile")
        << "[org/gnome/shell]\nenabled-extensions=['" << uuid
        << "']\ndisable-extension-version-validation=true\n"
        << "[org/gnome/desktop/interface]\nenable-animations=false\n";
}

}  // namespace

bool ShellHasHeadlessMode()
{
    return ExpectToolOutput({GNOME_SHELL_PATH, "--help"}).find("--headless") != std::string::npos;
}

// Without logind (no /run/systemd/seats, as in a container) the shell runs on its own;
// the stand-in system bus answers that no service is there.
GnomeShell::GnomeShell()
    : Mutter(
          GNOME_SHELL_PATH,
          [this] {
              WriteExtension(dir);
              return Environment{{"GSETTINGS_BACKEND", "keyfile"},
                                 {"XDG_CONFIG_HOME", dir + "/config"},
                                 {"XDG_DATA_HOME", dir + "/share"}};
          },
          true)
{
    // Eval answers once the extension is on. The overview, which the shell shows once
    // its start-up is over, would cover the windows, and so would the banner that warns
    // of a session run as root: the script fails (and is run again) until the start-up is
    // over and the overview hidden.
    const char* const ready =
        "if (Main.layoutManager._startingUp) throw new Error('starting');"
        "Main.messageTray.bannerBlocked = true;"
        "Main.overview.hide();"
        "if (Main.overview.visible || Main.overview.animationInProgress)"
        "    throw new Error('the overview is still shown');";
    WaitUntil([this, ready] { return Eval(ready); }, 30,
              "the end of gnome-shell's start-up, with its overview hidden (through Eval)");
}

bool GnomeShell::Eval(const std::string& script) const
{
    return Tool({GDBUS_PATH, "call", "--session", "--dest", "org.gnome.Shell", "--object-path",
                 "/org/gnome/Shell", "--method", "org.gnome.Shell.Eval", script})
        .starts_with("(true,");
}

std::vector<DesktopWindow> GnomeShell::Windows()
{
    // The list goes into a file, which spares reading it back out of gdbus' quoting. A
    // window that its program has not yet titled has a null title, which the list gives
    // as an empty one. A Wayland window has its title and its size before the shell maps
    // it, and SDL 2 may destroy that first window before it is ever mapped and show another
    // in its place: only windows that are mapped and shown are listed (the shell of
    // Debian 12, 43, tells only the second).
    const std::string path = dir + "/windows.json";
    std::filesystem::remove(path);
    const std::string script =
        "const list = global.get_window_actors().map(a => a.meta_window)"
        ".filter(w => w.get_window_type() == 0 && (w.mapped ?? true) && !w.is_hidden())"
        ".map(w => {"
        "  const c = w.frame_rect_to_client_rect(w.get_frame_rect());"
        "  return {id: String(w.get_id()), pid: w.get_pid(), title: w.get_title() ?? '',"
        "          x11: w.get_client_type() == 1 ? w.get_description() : '',"
        "          x: c.x, y: c.y, width: c.width, height: c.height};"
        "});"
        "imports.gi.GLib.file_set_contents('" +
        path + "', JSON.stringify(list));";
    std::vector<DesktopWindow> windows;
    if (!Eval(script))
        return windows;
    const nlohmann::json list = nlohmann::json::parse(ReadFile(path), nullptr, false);
    if (!list.is_array())
        return windows;
    for (const nlohmann::json& entry : list) {
        DesktopWindow window;
        window.id = std::stoull(entry.value("id", "0"));
        window.pid = entry.value("pid", 0);
        window.info.title = entry.value("title", "");
        const std::string x11 = entry.value("x11", "");
        window.x11 = x11.empty() ? 0 : std::stoul(x11, nullptr, 16);
        window.info.x = entry.value("x", 0);
        window.info.y = entry.value("y", 0);
        window.info.width = entry.value("width", 0);
        window.info.height = entry.value("height", 0);
        windows.push_back(window);
    }
    return windows;
}

void GnomeShell::RequestClose(WindowId window)
{
    Eval("global.get_window_actors().map(a => a.meta_window).filter(w => String(w.get_id()) == '" +
         std::to_string(window) + "').forEach(w => w.delete(global.get_current_time()));");
}

std::vector<CColor> GnomeShell::Photograph(const DesktopWindow& window)
{
    const WindowInfo& info = window.info;
    const std::string png = dir + "/shot" + std::to_string(++shots) + ".png";
    Tool({GDBUS_PATH, "call", "--session", "--dest", "org.gnome.Shell", "--object-path",
          "/org/gnome/Shell/Screenshot", "--method", "org.gnome.Shell.Screenshot.ScreenshotArea",
          std::to_string(info.x), std::to_string(info.y), std::to_string(info.width),
          std::to_string(info.height), "false", png});
    return ReadPpm(Tool({CONVERT_PATH, png, "-depth", "8", "ppm:-"}), info.width, info.height);
}
