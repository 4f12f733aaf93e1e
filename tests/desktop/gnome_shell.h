// gnome_shell.h: GNOME's shell on mutter, headless on a virtual monitor, with Xwayland.
// A user extension of the tests' own turns on the shell's unsafe mode, so that its Eval
// call lists and closes windows from outside, X11 and Wayland ones alike, and its
// screenshot call photographs them.
#pragma once

#include "mutter.h"

// Whether this release's shell runs headless (gnome-shell --headless).
bool ShellHasHeadlessMode();

class GnomeShell : public Mutter {
public:
    GnomeShell();

    std::vector<DesktopWindow> Windows() override;
    // MetaWindow.delete(): the close request (xdg_toplevel.close or WM_DELETE_WINDOW).
    void RequestClose(WindowId window) override;

protected:
    // org.gnome.Shell.Screenshot's ScreenshotArea, as a PNG that ImageMagick reads.
    std::vector<CColor> Photograph(const DesktopWindow& window) override;

private:
    // Runs the script in the shell; true where it ran without an error.
    bool Eval(const std::string& script) const;
    int shots = 0;
};
