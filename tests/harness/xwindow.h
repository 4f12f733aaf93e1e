// xwindow.h: finding, reading and closing a top-level window on an X display.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace xwindow {

// The first viewable window below the root, in the order of the window tree, for which
// matches is true, or 0.
Window FindViewable(Display* display, const std::function<bool(Window)>& matches);

// The first viewable window below the root whose name is exactly title, or 0.
Window FindByTitle(Display* display, const std::string& title);

// The process that the window's program names in _NET_WM_PID, or 0 where it names none.
pid_t PidOf(Display* display, Window window);

// Waits up to seconds for a viewable window named title that is being drawn into, and
// returns it, or 0. A program may replace its first window before it draws (SDL does
// so when it sets up OpenGL), so a window that disappears before anything is drawn into
// it is passed over, even where something else damaged it before it went. The program
// must draw several frames, as one that renders frame after frame does.
Window WaitForDrawnWindow(Display* display, const std::string& title, double seconds);

// Waits up to seconds for the window, which a window manager manages, to be drawn into
// frame after frame, past the damage that the manager's own handling of it causes; false
// where it is destroyed first or the time runs out.
bool WaitForDrawing(Display* display, Window window, double seconds);

// The window's title as its _NET_WM_NAME or WM_NAME holds it.
std::string TitleOf(Display* display, Window window);

struct Size {
    int width = 0;
    int height = 0;
};
// Of a window or a pixmap.
Size SizeOf(Display* display, Drawable drawable);

// What the window or pixmap shows, row after row from the top, each pixel 0x00RRGGBB.
std::vector<std::uint32_t> ReadPixels(Display* display, Drawable drawable);

// Asks the window to close the way a window manager does when the user clicks the close
// button: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
void RequestClose(Display* display, Window window);

}  // namespace xwindow
