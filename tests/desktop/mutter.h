// mutter.h: GNOME's compositor alone, headless on a virtual monitor, with Xwayland.
// Without GNOME's shell it offers nothing that lists or closes a Wayland program's
// windows from outside; as the window manager of its Xwayland it keeps the client list
// of the X11 ones, which are listed, read and closed through X.
#pragma once

#include "client_list_desktop.h"

// Whether this release's mutter still has its X11 mode (mutter --x11).
bool MutterHasX11Mode();

class Mutter : public ClientListDesktop {
public:
    Mutter();

protected:
    // What prepare sets up in the runtime directory before the start, and the variables
    // that the program is then started with.
    using Environment = std::vector<std::pair<std::string, std::string>>;
    // The plain mutter's: nothing to set up, no variable of its own.
    static Environment NothingMore() { return {}; }
    // Starts program, mutter or a shell built on it, headless with its options, once its
    // buses run and prepare has run, and waits for its Wayland and X11 displays.
    Mutter(const std::string& program, const std::function<Environment()>& prepare, bool systemBus);
};
