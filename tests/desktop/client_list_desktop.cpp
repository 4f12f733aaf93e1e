// client_list_desktop.cpp: the X11 windows of a desktop, through its window manager.
#include "client_list_desktop.h"

std::vector<DesktopWindow> ClientListDesktop::Windows()
{
    return ClientList();
}

void ClientListDesktop::RequestClose(WindowId window)
{
    CloseThroughManager(static_cast<Window>(window));
}

std::vector<CColor> ClientListDesktop::Photograph(const DesktopWindow& window)
{
    return ReadX11(window.x11);
}
