// xserver.cpp: Xvfb reports the display it chose on a pipe (-displayfd), so parallel tests
// never race for a display number.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include "picture_reading.h"

#include "xserver.h"

#include <X11/extensions/Xcomposite.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "deadline.h"
#include "x_errors.h"
#include "xwindow.h"

XServer::XServer(const XScreen& screen)
{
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
    // Its output is thrown away; it writes its display's number to the pipe.
    pid = Spawn(server, {.errorToo = true, .keep = fds[1]});
    close(fds[1]);
    const std::string number = pid > 0 ? ReadLine(fds[0], SecondsFromNow(Deadline(20))) : "";
    close(fds[0]);
    if (pid < 0) {
        problem = "fork failed";
        return;
    }
    if (number.empty()) {
        problem = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    name = ":" + number;
    display = XOpenDisplay(name.c_str());
    if (display == nullptr)
        problem = "cannot connect to Xvfb on " + name;
    else
        HandleXErrors(display, XErrors::report);
}

XServer::~XServer()
{
    Stop(SIGTERM);
}

void XServer::Stop(int signal)
{
    if (display != nullptr) {
        ForgetXErrors(display);
        XCloseDisplay(display);
    }
    display = nullptr;
    if (pid > 0)
        StopProcess(pid, signal, Deadline(5));
    pid = -1;
}

void XServer::AddTo(Launch& launch) const
{
    launch.Set("DISPLAY", name);
    launch.Unset("WAYLAND_DISPLAY");
}

WindowId XServer::WaitForWindow(const std::string& title, double seconds)
{
    return xwindow::WaitForDrawnWindow(display, title, seconds);
}

WindowInfo XServer::Describe(WindowId window)
{
    const auto id = static_cast<Window>(window);
    WindowInfo info;
    info.title = xwindow::TitleOf(display, id);
    const xwindow::Size size = xwindow::SizeOf(display, id);
    info.width = size.width;
    info.height = size.height;
    Window child = 0;
    XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &info.x, &info.y, &child);
    return info;
}

std::vector<CColor> XServer::Picture(WindowId window)
{
    const auto id = static_cast<Window>(window);
    const WindowInfo info = Describe(window);
    const Screen* screen = DefaultScreenOfDisplay(display);
    if (info.x >= 0 && info.y >= 0 && info.x + info.width <= WidthOfScreen(screen) &&
        info.y + info.height <= HeightOfScreen(screen))
        return WindowPicture(display, id);
    // The copy is kept from the first request on: a fresh one holds only what the screen
    // showed until the program draws its next frame.
    if (redirected.insert(id).second) {
        XCompositeRedirectWindow(display, id, CompositeRedirectAutomatic);
        XSync(display, False);
        usleep(100000);
    }
    // A pixmap is read like a window.
    const Pixmap copy = XCompositeNameWindowPixmap(display, id);
    std::vector<CColor> picture = WindowPicture(display, copy);
    XFreePixmap(display, copy);
    return picture;
}

void XServer::RequestClose(WindowId window)
{
    xwindow::RequestClose(display, static_cast<Window>(window));
}
