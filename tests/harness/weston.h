// weston.h: a private headless weston compositor for one test, with the project's module
// (weston_control.c) loaded: it gives the compositor an input seat (a keyboard, and no
// pointer whose cursor could cover a window) and lets the test list, read and close the
// windows.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "display_server.h"

// Who decorates a window: the client, as on a desktop that leaves title bars to its
// programs (SDL draws them through libdecor there), or the compositor, which then offers
// the xdg-decoration protocol and takes that part on (drawing nothing here). With
// clientAnswered the compositor offers the protocol too, but answers every window that
// its client is to draw them, as KWin does when no decoration theme is installed.
enum class Decorations { client, server, clientAnswered };

// Whether the compositor's shell (xdg_wm_base) answers windows, or takes every request
// and never sends a configure, as a compositor that has stopped answering.
enum class Shell { answers, silent };

// The smallest and the largest size that a window asked to keep (0: no limit), and the
// size of the window in the same terms: its xdg window geometry, which holds a title bar
// that the client draws.
struct SizeLimits {
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    int width = 0;
    int height = 0;
};

class Weston : public DisplayServer {
public:
    // Starts weston on its headless backend with the pixman renderer (pixmanOption, the
    // option that names it to this weston), animations off, a 1280 x 1024 screen and a
    // runtime directory of its own, loading the module at module; returns once the
    // compositor answers. Its log is in the runtime directory.
    Weston(const std::string& module, const std::string& pixmanOption,
           Decorations decorations = Decorations::client, Shell shell = Shell::answers);
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    // XDG_RUNTIME_DIR and WAYLAND_DISPLAY, and no X display to fall back on.
    void AddTo(Launch& launch) const override;
    // Every mapped toplevel window, the topmost first. A window is there once it is mapped,
    // that is once its program has shown a frame.
    std::vector<ListedWindow> Windows() override;
    // The window's own content as the compositor holds it: what the program presented last.
    std::vector<CColor> Picture(WindowId window) override;
    // xdg_toplevel.close, the close button's request.
    void RequestClose(WindowId window) override;

    // The size limits that the window asked for; none once it is gone.
    std::optional<SizeLimits> Limits(WindowId window) const;
    // How many windows the silent shell holds unconfigured; always 0 where it answers.
    int Waiting() const;
    // Stops the compositor's process (SIGSTOP), as a compositor that hangs: a client can
    // still connect, and nothing answers it. The process goes on at the end, to be ended.
    void Freeze();
    // The compositor's socket, an absolute path that a client can connect to.
    std::string Socket() const;

private:
    // Sends one command to the module and returns its whole answer; none if the module
    // can't be reached.
    std::optional<std::string> Ask(const std::string& command) const;

    pid_t pid = -1;  // the compositor's process, for Freeze; the base ends it
};
