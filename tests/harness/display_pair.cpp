// display_pair.cpp: two displays' variables joined, and the wait on both.
#include "display_pair.h"

#include <poll.h>

#include "deadline.h"

// Joins an X server and a compositor into one display. The window calls go to holder, the display
// on which WaitForWindow last saw the awaited title; until one is seen they return empty values or
// do nothing, so WaitForWindow has to come first. Launch variables and window listings are instead
// gathered from both displays.
DisplayPair::DisplayPair(XServer& xServer, Weston& compositor)
    : xServer(xServer), compositor(compositor)
{
    problem = xServer.Ok() ? compositor.Problem() : xServer.Problem();
}

void DisplayPair::AddTo(Launch& launch) const
{
    for (const DisplayServer* display : {static_cast<const DisplayServer*>(&xServer),
                                         static_cast<const DisplayServer*>(&compositor)}) {
        // Each display fills an empty launch of its own and only the values it sets are copied,
        // since an Unset applied to the shared launch could take away the other display's
        // variable. Where both set one name, the compositor's value stands, as it comes second.
        Launch led;
        display->AddTo(led);
        for (const auto& [name, value] : led.Changes())
            if (value)
                launch.Set(name, *value);
    }
}

std::vector<ListedWindow> DisplayPair::Windows()
{
    std::vector<ListedWindow> windows = xServer.Windows();
    for (const ListedWindow& window : compositor.Windows())
        windows.push_back(window);
    return windows;
}

WindowId DisplayPair::WaitForWindow(const std::string& title, double seconds)
{
    const TimePoint deadline = SecondsFromNow(seconds);
    while (SecondsUntil(deadline) > 0) {
        for (DisplayServer* display :
             {static_cast<DisplayServer*>(&xServer), static_cast<DisplayServer*>(&compositor)})
            for (const ListedWindow& window : display->Windows())
                if (window.info.title == title)
                    holder = display;
        // The holder's own wait gets only the time left: a title seen 2 s into a 10 s wait leaves
        // it 8 s.
        if (holder != nullptr)
            return holder->WaitForWindow(title, SecondsUntil(deadline));
        poll(nullptr, 0, static_cast<int>(listingPause * 1000));
    }
    return 0;
}

WindowInfo DisplayPair::Describe(WindowId window)
{
    return holder != nullptr ? holder->Describe(window) : WindowInfo{};
}

std::vector<CColor> DisplayPair::Picture(WindowId window)
{
    return holder != nullptr ? holder->Picture(window) : std::vector<CColor>{};
}

void DisplayPair::RequestClose(WindowId window)
{
    if (holder != nullptr)
        holder->RequestClose(window);
}
