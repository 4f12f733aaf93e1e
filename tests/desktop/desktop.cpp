// desktop.cpp: the session that every desktop runs in, and what its kinds share.
#include "desktop.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "deadline.h"
#include "tool.h"
#include "window_picture.h"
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

// Ends a process group: SIGTERM, then SIGKILL for what is left after a few seconds.
void EndGroup(pid_t leader)
{
    kill(-leader, SIGTERM);
    const TimePoint deadline = SecondsFromNow(5);
    while (waitpid(leader, nullptr, WNOHANG) == 0 && SecondsUntil(deadline) > 0)
        poll(nullptr, 0, 10);
    kill(-leader, SIGKILL);
    waitpid(leader, nullptr, 0);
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

Desktop::Desktop()
{
    if (dir.empty())
        problem = "mkdtemp failed";
}

Desktop::~Desktop()
{
    End();
}

void Desktop::End()
{
    if (x11 != nullptr) {
        ForgetXErrors(x11);
        XCloseDisplay(x11);
    }
    x11 = nullptr;
    Stop(desktop);
    for (pid_t& bus : buses)
        Stop(bus);
}

void Desktop::Stop(pid_t& group)
{
    if (group > 0)
        EndGroup(group);
    group = -1;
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
    const std::string log = Log();
    const uid_t as = user;
    const std::vector<std::string> environment = session.Environment();
    desktop = ForkExec(args, &environment, [&log, as] {
        // A test that is killed takes its desktop with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setpgid(0, 0);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        const int none = open("/dev/null", O_RDONLY);
        dup2(none, STDIN_FILENO);
        for (const int s : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD})
            signal(s, SIG_DFL);
        if (as != getuid() && (setgroups(0, nullptr) != 0 || setgid(as) != 0 || setuid(as) != 0))
            _exit(126);
    });
    if (desktop < 0)
        problem = "fork failed";
}

bool Desktop::StartBus(Bus which)
{
    int fds[2];
    if (pipe(fds) != 0) {
        problem = "pipe failed";
        return false;
    }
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
    const pid_t bus = ForkExec({"dbus-daemon", "--config-file=" + configuration, "--nofork",
                                "--nopidfile", "--print-address=" + std::to_string(fds[1])},
                               nullptr, [&fds] {
                                   prctl(PR_SET_PDEATHSIG, SIGKILL);
                                   setpgid(0, 0);
                                   close(fds[0]);
                                   const int none = open("/dev/null", O_RDWR);
                                   dup2(none, STDIN_FILENO);
                                   dup2(none, STDOUT_FILENO);
                               });
    close(fds[1]);
    std::string address;
    char c = 0;
    pollfd readable{fds[0], POLLIN, 0};
    const int startMs = static_cast<int>(Deadline(10) * 1000);
    while (poll(&readable, 1, startMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        address += c;
    close(fds[0]);
    if (bus > 0)
        buses.push_back(bus);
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

std::string Desktop::LogTail() const
{
    const std::string log = ReadFile(Log());
    return log.size() > 3000 ? log.substr(log.size() - 3000) : log;
}

bool Desktop::WaitUntil(const std::function<bool()>& ready, double seconds, const std::string& what)
{
    if (!problem.empty())
        return false;
    const double allowed = Deadline(seconds);
    const TimePoint deadline = SecondsFromNow(allowed);
    while (!ready()) {
        int status = 0;
        if (waitpid(desktop, &status, WNOHANG) == desktop) {
            desktop = -1;
            problem = "the desktop ended before " + what + ":\n" + LogTail();
            return false;
        }
        if (SecondsUntil(deadline) < 0) {
            problem = "no " + what + " within " + std::to_string(allowed) + " s:\n" + LogTail();
            return false;
        }
        poll(nullptr, 0, 20);
    }
    return true;
}

bool Desktop::ConnectX11()
{
    if (!xauthority.empty())
        setenv("XAUTHORITY", xauthority.c_str(), 1);
    x11 = XOpenDisplay(x11Display.c_str());
    unsetenv("XAUTHORITY");
    if (x11 == nullptr)
        problem = "cannot connect to the desktop's X server " + x11Display;
    else
        HandleXErrors(x11, XErrors::ignore);
    return x11 != nullptr;
}

WindowId Desktop::WaitForWindow(const std::string& title, double seconds)
{
    const TimePoint deadline = SecondsFromNow(seconds);
    const auto left = [&deadline] { return SecondsUntil(deadline); };
    while (left() > 0) {
        for (const DesktopWindow& window : Windows()) {
            // A Wayland window may be listed before its first frame has given it a size.
            if (window.info.title != title || window.info.width == 0 || window.info.height == 0)
                continue;
            // An X11 window is listed as soon as it is mapped, which may be before its
            // program has drawn; SDL may also replace its first window before drawing.
            // KWin finds a window's X window by its process, which fails while an X11
            // window is not yet viewable: beside an X server, a window is taken for a
            // Wayland one only once it is listed so again a moment later.
            if (window.x11 == 0) {
                if (!OffersX11())
                    return window.id;
                poll(nullptr, 0, 250);
                if (const DesktopWindow again = Find(window.id);
                    again.id == window.id && again.x11 == 0)
                    return window.id;
                continue;
            }
            if (x11 != nullptr && xwindow::WaitForDrawing(x11, window.x11, left()))
                return window.id;
        }
        poll(nullptr, 0, 20);
    }
    return 0;
}

DesktopWindow Desktop::Find(WindowId window)
{
    for (const DesktopWindow& listed : Windows())
        if (listed.id == window)
            return listed;
    return {};
}

WindowInfo Desktop::Describe(WindowId window)
{
    return Find(window).info;
}

std::vector<CColor> Desktop::Picture(WindowId window)
{
    const DesktopWindow listed = Find(window);
    if (listed.id == 0 || !PictureProblem(listed).empty())
        return {};
    return Photograph(listed);
}

std::string Desktop::ListProblem(bool /*x11Window*/) const
{
    return {};
}

std::string Desktop::PictureProblem(const DesktopWindow& /*window*/) const
{
    return {};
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
    std::istringstream lines(Tool({"wmctrl", "-l", "-p", "-G"}));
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
    Tool({"wmctrl", "-i", "-c", id.str()});
}
