// window_picture.cpp: what the program's window on a test's X server shows.
#include "window_picture.h"

#include <cstdint>

#include "xwindow.h"

std::vector<CColor> WindowPicture(Display* display, Window window)
{
    std::vector<CColor> picture;
    for (const std::uint32_t rgb : xwindow::ReadPixels(display, window))
        picture.emplace_back(static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                             static_cast<Uint8>(rgb), 255);
    return picture;
}
