// xserver.cpp: Xvfb reports the display it chose on a pipe (-displayfd), so parallel tests
// never race for a display number.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include "picture_reading.h"

#include "xserver.h"

#include <X11/extensions/Xcomposite.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "deadline.h"
#include "files.h"
#include "x_errors.h"
#include "xwindow.h"

XServer::XServer(const XScreen& screen) : DisplayServer("x11", "xvfb.log")
{
    if (!problem.empty())
        return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        problem = "pipe failed";
        return;
    }
    Launch server;
    server.args = {"Xvfb",
                   "-displayfd",
                   std::to_string(fds[1]),
                   "-screen",
                   "0",
                   std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x" +
                       std::to_string(screen.depth),
                   "-nolisten",
                   "tcp",
                   "-noreset"};
    if (!screen.glx)
        server.args.insert(server.args.end(), {"-extension", "GLX"});
    // It writes its display's number to the pipe, and what it says to its log.
    const int log = open(Log().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t pid = Spawn(server, {.output = log, .errorToo = true, .keep = fds[1]});
    close(log);
    close(fds[1]);
    const std::string number = pid > 0 ? ReadLine(fds[0], SecondsFromNow(Deadline(20))) : "";
    close(fds[0]);
    if (pid < 0) {
        problem = "fork failed";
        return;
    }
    Own(pid);
    if (number.empty()) {
        problem = "Xvfb did not start (is the xvfb package installed?):\n" + LogTail(Log());
        return;
    }
    name = ":" + number;
    OpenX11(name, XErrors::report);
}

void XServer::Stop(int signal)
{
    End(signal);
    if (problem.empty())
        problem = "Xvfb on " + name + " was stopped";
}

void XServer::AddTo(Launch& launch) const
{
    launch.Set("DISPLAY", name);
    launch.Unset("WAYLAND_DISPLAY");
}

std::vector<ListedWindow> XServer::Windows()
{
    std::vector<ListedWindow> windows;
    if (x11 == nullptr)
        return windows;
    // The search goes on past every window, collecting those with a title.
    xwindow::FindViewable(x11, [this, &windows](Window window) {
        ListedWindow listed{.id = window, .info = Describe(window), .x11 = window};
        if (!listed.info.title.empty())
            windows.push_back(listed);
        return false;
    });
    return windows;
}

WindowId XServer::WaitForWindow(const std::string& title, double seconds)
{
    return xwindow::WaitForDrawnWindow(x11, title, seconds);
}

WindowInfo XServer::Describe(WindowId window)
{
    const auto id = static_cast<Window>(window);
    WindowInfo info;
    info.title = xwindow::TitleOf(x11, id);
    const xwindow::Size size = xwindow::SizeOf(x11, id);
    info.width = size.width;
    info.height = size.height;
    Window child = 0;
    XTranslateCoordinates(x11, id, DefaultRootWindow(x11), 0, 0, &info.x, &info.y, &child);
    return info;
}

std::vector<CColor> XServer::Picture(WindowId window)
{
    const auto id = static_cast<Window>(window);
    const WindowInfo info = Describe(window);
    const Screen* screen = DefaultScreenOfDisplay(x11);
    if (info.x >= 0 && info.y >= 0 && info.x + info.width <= WidthOfScreen(screen) &&
        info.y + info.height <= HeightOfScreen(screen))
        return WindowPicture(x11, id);
    // The copy is kept from the first request on: a fresh one holds only what the screen
    // showed until the program draws its next frame.
    if (redirected.insert(id).second) {
        XCompositeRedirectWindow(x11, id, CompositeRedirectAutomatic);
        XSync(x11, False);
        usleep(100000);
    }
    // A pixmap is read like a window.
    const Pixmap copy = XCompositeNameWindowPixmap(x11, id);
    std::vector<CColor> picture = WindowPicture(x11, copy);
    XFreePixmap(x11, copy);
    return picture;
}

void XServer::RequestClose(WindowId window)
{
    xwindow::RequestClose(x11, static_cast<Window>(window));
}
