// desktop.cpp: the session that every desktop runs in, and what its kinds share.
#include "desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "deadline.h"
#include "picture_reading.h"
#include "tool.h"
#include "x_errors.h"
#include "xwindow.h"

namespace {

// The unprivileged user that a desktop refusing root runs as where the tests run as root.
const uid_t unprivileged = 65534;

// Where every X server of the machine puts its socket.
const char* const x11Sockets = "/tmp/.X11-unix";

// A booted system makes the X servers' socket directory at start, root's and open to every
// user (mode 1777, from systemd-tmpfiles' x11.conf); a fresh chroot or container has none.
// Made there by the Xwayland of a desktop that runs as another user, it would be that
// user's with mode 0755, and the X servers of root's desktops after it would refuse it
// ("Wrong ownership for directory"). Makes it as the system would, where it is missing.
bool ShareX11Sockets()
{
    if (mkdir(x11Sockets, 01777) == 0)
        return chmod(x11Sockets, 01777) == 0;  // the umask took the other bits
    struct stat made = {};
    return stat(x11Sockets, &made) == 0 && made.st_uid == 0 && (made.st_mode & 01777) == 01777;
}

// Gives folder and everything in it (the desktop's configuration, written here under the
// caller's umask, which may leave it to its owner alone) to user.
bool HandOver(const std::string& folder, uid_t user)
{
    if (lchown(folder.c_str(), user, user) != 0)
        return false;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (lchown(entry.path().c_str(), user, user) != 0)
            return false;
    return !error;
}

}  // namespace

Desktop::Desktop() : DisplayServer("desktop", "desktop.log")
{
    // A desktop's listing runs its tools.
    listingPause = 0.02;
}

void Desktop::AddTo(Launch& launch) const
{
    launch.Set("XDG_RUNTIME_DIR", dir);
    // What the desktop has not got, the program must not take from the test's own
    // environment either.
    for (const auto& [name, value] :
         {std::pair{"DISPLAY", &x11Display}, std::pair{"WAYLAND_DISPLAY", &waylandDisplay},
          std::pair{"XAUTHORITY", &xauthority},
          std::pair{"DBUS_SESSION_BUS_ADDRESS", &busAddress}}) {
        if (value->empty())
            launch.Unset(name);
        else
            launch.Set(name, *value);
    }
}

void Desktop::Start(const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& extra, bool asUser)
{
    Launch session;
    AddTo(session);
    for (const auto& [name, value] : extra)
        session.Set(name, value);
    session.Set("HOME", dir);
    if (!systemBus.empty())
        session.Set("DBUS_SYSTEM_BUS_ADDRESS", systemBus);
    user = asUser && getuid() == 0 ? unprivileged : getuid();
    if (user != getuid() && !HandOver(dir, user)) {
        problem = "cannot hand the runtime directory to the desktop's user";
        return;
    }
    if (user != getuid() && !ShareX11Sockets()) {
        problem = "cannot make " + std::string(x11Sockets) + ", root's and open to every user";
        return;
    }
    session.args = args;
    const int log = open(Log().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    desktop =
        Spawn(session,
              {.output = log, .errorToo = true, .noInput = true, .ownGroup = true, .user = user});
    close(log);
    if (desktop < 0)
        problem = "fork failed";
    else
        Own(desktop, true);
}

bool Desktop::StartBus(Bus which)
{
    // A bus of the session's kind with no services to start: a desktop that asks for one
    // (KDE's shortcut service, the accessibility bus) is told at once that there is none,
    // instead of waiting for one started without the session's displays.
    const std::string configuration =
        dir + (which == Bus::session ? "/session-bus.conf" : "/system-bus.conf");
    std::ofstream(configuration) << "<busconfig>\n"
                                    "  <type>session</type>\n"
                                    "  <listen>unix:tmpdir="
                                 << dir
                                 << "</listen>\n"
                                    "  <auth>EXTERNAL</auth>\n"
                                    "  <policy context=\"default\">\n"
                                    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                    "    <allow eavesdrop=\"true\"/>\n"
                                    "    <allow own=\"*\"/>\n"
                                    "  </policy>\n"
                                    "</busconfig>\n";
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        problem = "pipe failed";
        return false;
    }
    // The daemon writes its address to the pipe.
    Launch daemon;
    daemon.args = {DBUS_DAEMON_PATH, "--config-file=" + configuration, "--nofork", "--nopidfile",
                   "--print-address=" + std::to_string(fds[1])};
    const pid_t bus = Spawn(daemon, {.noInput = true, .keep = fds[1], .ownGroup = true});
    close(fds[1]);
    const std::string address = bus > 0 ? ReadLine(fds[0], SecondsFromNow(Deadline(10))) : "";
    close(fds[0]);
    if (bus > 0)
        Own(bus, true);
    if (bus < 0 || address.empty()) {
        problem = "a private bus did not start (is the dbus package installed?)";
        return false;
    }
    (which == Bus::session ? busAddress : systemBus) = address;
    return true;
}

std::string Desktop::Tool(const std::vector<std::string>& args) const
{
    Launch launch;
    launch.args = args;
    AddTo(launch);
    return OutputIfSucceeded(launch, Deadline(20)).value_or("");
}

bool Desktop::WaitUntil(const std::function<bool()>& ready, double seconds, const std::string& what)
{
    // A copy: the desktop's group is ended at the end, whether its leader has ended or not.
    pid_t leader = desktop;
    return WaitUntilReady(leader, "the desktop", ready, seconds, what);
}

bool Desktop::ConnectX11()
{
    return OpenX11(x11Display, XErrors::ignore, xauthority);
}

WindowId Desktop::Take(const DesktopWindow& window, TimePoint deadline)
{
    // A Wayland window may be listed before its first frame has given it a size.
    if (window.info.width == 0 || window.info.height == 0)
        return 0;
    // An X11 window is listed as soon as it is mapped, which may be before its program has
    // drawn; SDL may also replace its first window before drawing. KWin finds a window's X
    // window by its process, which fails while an X11 window is not yet viewable: beside an
    // X server, a window is taken for a Wayland one only once it is listed so again a
    // moment later.
    if (window.x11 == 0) {
        if (!OffersX11())
            return window.id;
        poll(nullptr, 0, 250);
        if (const DesktopWindow again = Find(window.id); again.id == window.id && again.x11 == 0)
            return window.id;
        return 0;
    }
    if (x11 != nullptr && xwindow::WaitForDrawing(x11, window.x11, SecondsUntil(deadline)))
        return window.id;
    return 0;
}

std::vector<CColor> Desktop::Picture(WindowId window)
{
    const DesktopWindow listed = Find(window);
    if (listed.id == 0)
        return {};
    return Photograph(listed);
}

std::vector<CColor> Desktop::ReadX11(Window window) const
{
    return x11 != nullptr ? WindowPicture(x11, window) : std::vector<CColor>();
}

std::vector<DesktopWindow> Desktop::ClientList()
{
    // wmctrl -l -p -G: id, desktop, process, x, y, width, height, host, then the title;
    // the geometry is the client window's own, without the manager's frame.
    std::vector<DesktopWindow> windows;
    std::istringstream lines(Tool({WMCTRL_PATH, "-l", "-p", "-G"}));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string id;
        std::string workspace;
        std::string host;
        DesktopWindow window;
        if (!(fields >> id >> workspace >> window.pid >> window.info.x >> window.info.y >>
              window.info.width >> window.info.height >> host))
            continue;
        window.x11 = std::stoul(id, nullptr, 16);
        window.id = window.x11;
        // The title as the X server holds it: wmctrl turns what it cannot show into '?'.
        window.info.title = x11 != nullptr ? xwindow::TitleOf(x11, window.x11) : "";
        windows.push_back(window);
    }
    return windows;
}

void Desktop::CloseThroughManager(Window window)
{
    std::ostringstream id;
    id << "0x" << std::hex << window;
    Tool({WMCTRL_PATH, "-i", "-c", id.str()});
}
