// xwindow.cpp: Xlib queries and the close request for the tests and the run script.
#include "xwindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <functional>

#include "deadline.h"

namespace xwindow {

std::string TitleOf(Display* display, Window window)
{
    // SDL sets both the UTF-8 _NET_WM_NAME and the legacy WM_NAME; either will do.
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &remaining, &data) == Success &&
        data != nullptr) {
        name.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return name;
    }
    char* legacy = nullptr;
    if (XFetchName(display, window, &legacy) != 0 && legacy != nullptr) {
        name = legacy;
        XFree(legacy);
    }
    return name;
}

namespace {

Window Search(Display* display, Window parent, const std::function<bool(Window)>& matches)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && matches(children[i]))
            found = children[i];
        else
            found = Search(display, children[i], matches);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// Requests about a window that has just gone fail with BadWindow or BadDrawable; those
// are expected here, so they are counted instead of ending the process.
int errors = 0;
int CountError(Display* /*display*/, XErrorEvent* /*error*/)
{
    ++errors;
    return 0;
}

// The damage reports that show a program drawing into its window frame after frame. SDL
// maps a first window and replaces it before it draws (for OpenGL): mapping damages it
// once, and a window manager's reparenting and placing it up to twice more (with i3,
// SDL3's first window was reported twice and then replaced). Two more than that come
// only from a program drawing frames, within a few of them.
constexpr int framesDrawn = 5;

// Waits until the window has been damaged reports times, each report taken after the one
// before is cleared (true), or is destroyed or the deadline passes (false). Being mapped
// damages the whole window once, before its program draws anything: SDL's first window,
// which it replaces before drawing, is reported that way too.
bool DrawnBefore(Display* display, Window window, int damageEvent, TimePoint deadline, int reports)
{
    const int errorsBefore = errors;
    XSelectInput(display, window, StructureNotifyMask);
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    int reported = 0;
    bool drawn = false;
    bool gone = errors != errorsBefore;
    while (!drawn && !gone && SecondsUntil(deadline) > 0) {
        while (!drawn && !gone && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify &&
                reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == window) {
                XDamageSubtract(display, damage, None, None);
                drawn = ++reported == reports;
            } else if (event.type == DestroyNotify && event.xdestroywindow.window == window)
                gone = true;
        }
        if (!drawn && !gone) {
            pollfd readable{ConnectionNumber(display), POLLIN, 0};
            poll(&readable, 1, 20);
        }
    }
    if (!gone) {
        XDamageDestroy(display, damage);
        XSelectInput(display, window, NoEventMask);
    }
    XSync(display, False);
    return drawn;
}

}  // namespace

Window WaitForDrawnWindow(Display* display, const std::string& title, double seconds)
{
    int damageEvent = 0;
    int damageError = 0;
    if (XDamageQueryExtension(display, &damageEvent, &damageError) == 0)
        return 0;
    const auto previous = XSetErrorHandler(CountError);
    const auto deadline = SecondsFromNow(seconds);
    Window found = 0;
    while (found == 0 && SecondsUntil(deadline) > 0) {
        const int errorsBefore = errors;
        const Window window = FindByTitle(display, title);
        if (window != 0 && errors == errorsBefore &&
            DrawnBefore(display, window, damageEvent, deadline, framesDrawn))
            found = window;
        else if (window == 0)
            poll(nullptr, 0, 10);
    }
    XSetErrorHandler(previous);
    return found;
}

bool WaitForDrawing(Display* display, Window window, double seconds)
{
    int damageEvent = 0;
    int damageError = 0;
    if (XDamageQueryExtension(display, &damageEvent, &damageError) == 0)
        return false;
    const auto previous = XSetErrorHandler(CountError);
    const bool drawn =
        DrawnBefore(display, window, damageEvent, SecondsFromNow(seconds), framesDrawn);
    XSetErrorHandler(previous);
    return drawn;
}

Window FindViewable(Display* display, const std::function<bool(Window)>& matches)
{
    return Search(display, DefaultRootWindow(display), matches);
}

Window FindByTitle(Display* display, const std::string& title)
{
    return FindViewable(display, [display, &title](Window window) {
        return TitleOf(display, window) == title;
    });
}

pid_t PidOf(Display* display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &remaining, &data) == Success &&
        data != nullptr && items == 1 && format == 32)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}

Size SizeOf(Display* display, Drawable drawable)
{
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth) == 0)
        return {};
    return {static_cast<int>(width), static_cast<int>(height)};
}

std::vector<std::uint32_t> ReadPixels(Display* display, Drawable drawable)
{
    const Size size = SizeOf(display, drawable);
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(display, drawable, 0, 0, static_cast<unsigned>(size.width),
                              static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    if (image->red_mask == 0) {
        // A pixmap has no visual of its own: its pixels are those of the screen's.
        const Visual* visual = DefaultVisual(display, DefaultScreen(display));
        image->red_mask = visual->red_mask;
        image->green_mask = visual->green_mask;
        image->blue_mask = visual->blue_mask;
    }
    pixels.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const auto channel = [pixel](unsigned long mask) -> std::uint32_t {
                if (mask == 0)
                    return 0;
                unsigned long value = pixel & mask;
                while ((mask & 1) == 0) {
                    mask >>= 1;
                    value >>= 1;
                }
                return static_cast<std::uint32_t>(value * 255 / mask);
            };
            pixels.push_back(channel(image->red_mask) << 16 | channel(image->green_mask) << 8 |
                             channel(image->blue_mask));
        }
    }
    XDestroyImage(image);
    return pixels;
}

void RequestClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace xwindow
