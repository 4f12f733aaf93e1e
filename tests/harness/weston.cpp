// weston.cpp: the compositor's child process and the module's control socket.
#include "weston.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Runs weston as a child process in a runtime directory of its own and talks to the module loaded
// into it over a Unix socket there. The constructor writes the configuration, sets up the command
// line and environment, spawns the process and waits until the module replies; a failed fork is
// left in problem. The queries then go through Ask, which opens a new connection for one text
// command, and the caller parses the reply. An unreachable module gives them an empty result, not
// an error.
const char* const socketName = "wayland-veradune";

// No animation may stand between a window and its picture, no panel or idle lock cover
// it, and no input-method client start; the background is a colour the program never
// draws, so a misplaced read shows.
const char* const configuration = R"([core]
idle-time=0

[shell]
startup-animation=none
animation=none
close-animation=none
focus-animation=none
panel-position=none
locking=false
background-color=0xff204060

[input-method]
path=
)";

}  // namespace

Weston::Weston(const std::string& module, const std::string& pixmanOption, Decorations decorations,
               Shell shell)
    : DisplayServer("wayland", "weston.log")
{
    // The base class may already have failed; then nothing is started and pid stays -1.
    if (!problem.empty())
        return;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // weston reads it.
    std::ofstream(dir + "/weston.ini") << configuration;
    const std::vector<std::string> args = {"weston",
                                           "--backend=headless-backend.so",
                                           pixmanOption,
                                           "--width=1280",
                                           "--height=1024",
                                           std::string("--socket=") + socketName,
                                           "--config=" + dir + "/weston.ini",
                                           "--modules=" + module,
                                           "--log=" + Log()};
    // Its output is thrown away; its log goes into the runtime directory.
    Launch server;
    server.args = args;
    // The module puts its control socket under this directory and weston its display socket, which
    // is where Ask and Socket look for them.
    server.Set("XDG_RUNTIME_DIR", dir);
    if (decorations == Decorations::server)
        server.Set("VERADUNE_SERVER_DECORATIONS", "1");
    else if (decorations == Decorations::clientAnswered)
        server.Set("VERADUNE_SERVER_DECORATIONS", "client");
    else
        server.Unset("VERADUNE_SERVER_DECORATIONS");
    // Unset in the other case, so that a value in the test's own environment can't switch the
    // silent shell on.
    if (shell == Shell::silent)
        server.Set("VERADUNE_SILENT_SHELL", "1");
    else
        server.Unset("VERADUNE_SILENT_SHELL");
    for (const char* variable : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY"})
        server.Unset(variable);
    pid = Spawn(server, {.errorToo = true});
    if (pid < 0) {
        problem = "fork failed";
        return;
    }
    // Handed to the base before the wait, so that a compositor that never becomes ready is ended
    // too.
    Own(pid);
    // Ready once the module answers and the compositor's socket is there.
    WaitUntilReady(
        pid, "weston", [this] { return Ask("windows") && std::filesystem::exists(Socket()); }, 20,
        "weston's module and socket (is the weston package installed?)");
}

void Weston::Freeze()
{
    // With pid still -1, kill would signal every process the test may signal.
    if (pid > 0)
        kill(pid, SIGSTOP);
}

std::string Weston::Socket() const
{
    return dir + "/" + socketName;
}

void Weston::AddTo(Launch& launch) const
{
    launch.Set("XDG_RUNTIME_DIR", dir);
    launch.Set("WAYLAND_DISPLAY", socketName);
    launch.Unset("DISPLAY");
}

// The module marks the end of its answer by closing the connection. An empty answer still counts
// as one: "windows" gives an empty string while no window is mapped, and the constructor takes
// that as ready.
std::optional<std::string> Weston::Ask(const std::string& command) const
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir + "/control";
    // The path needs room for its terminating NUL: with a sun_path of 108 bytes, 107 characters
    // fit and 108 are refused.
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> answer;
    const std::string line = command + "\n";
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
        answer.emplace();
        char buffer[65536];
        for (ssize_t n = 0; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
            answer->append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return answer;
}

std::vector<ListedWindow> Weston::Windows()
{
    std::vector<ListedWindow> windows;
    std::istringstream lines(Ask("windows").value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        ListedWindow window;
        // A line that doesn't start with five numbers is skipped.
        if (!(fields >> window.id >> window.info.x >> window.info.y >> window.info.width >>
              window.info.height))
            continue;
        // In "7 10 20 640 480 My file" the numbers end before this blank, and the title becomes
        // "My file".
        fields.get();  // the blank before the title, which may hold blanks of its own
        std::getline(fields, window.info.title);
        windows.push_back(window);
    }
    return windows;
}

std::optional<SizeLimits> Weston::Limits(WindowId window) const
{
    std::istringstream fields(Ask("sizes " + std::to_string(window)).value_or(""));
    SizeLimits limits;
    // A refusal such as "no window 7" starts with a word, so the first number fails to parse and
    // the result is none.
    if (!(fields >> limits.minWidth >> limits.minHeight >> limits.maxWidth >> limits.maxHeight >>
          limits.width >> limits.height))
        return std::nullopt;
    return limits;
}

int Weston::Waiting() const
{
    std::istringstream fields(Ask("waiting").value_or(""));
    int count = 0;
    fields >> count;
    return count;
}

std::vector<CColor> Weston::Picture(WindowId window)
{
    const WindowInfo info = Describe(window);
    const std::string header = "ok\n";
    const std::string answer = Ask("pixels " + std::to_string(window)).value_or("");
    const std::size_t size = static_cast<std::size_t>(info.width) * info.height;
    std::vector<CColor> picture;
    // The size comes from Describe and the pixels from a second request, so a window resized in
    // between fails this check and gives an empty picture. At 640 x 480 with four bytes a pixel,
    // the answer must hold 3 + 1228800 bytes.
    if (answer.size() != header.size() + size * sizeof(CColor) || !answer.starts_with(header))
        return picture;
    // The module sends little-endian 0xAARRGGBB words, the colours' own layout.
    picture.resize(size);
    std::memcpy(picture.data(), answer.data() + header.size(), size * sizeof(CColor));
    return picture;
}

void Weston::RequestClose(WindowId window)
{
    // The count that the module answers is dropped, so an unknown window passes silently; the id 0
    // would ask every window.
    Ask("close " + std::to_string(window));
}
