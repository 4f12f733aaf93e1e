// picture_reading.cpp: an X window's pixels and a screenshot's PPM, read as pictures.
#include "picture_reading.h"

#include <cstdint>
#include <cstdio>

#include "xwindow.h"

// Turns raw pixel data into opaque colours: a window's packed values are split by shifts, a PPM's
// bytes taken in threes once its size is proved.
std::vector<CColor> WindowPicture(Display* display, Window window)
{
    std::vector<CColor> picture;
    // Each cast keeps the low eight bits: 0x102030 gives 16, 32, 48.
    for (const std::uint32_t rgb : xwindow::ReadPixels(display, window))
        picture.emplace_back(static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                             static_cast<Uint8>(rgb), 255);
    return picture;
}

std::vector<CColor> ReadPpm(const std::string& ppm, int width, int height)
{
    int w = 0;
    int h = 0;
    int header = 0;
    // %n does not count in sscanf's result, so header stays 0 unless 255 matched. For 2 x 1,
    // header is 10 and the size must be 17.
    if (std::sscanf(ppm.c_str(), "P6 %d %d 255%n", &w, &h, &header) != 2 || header == 0 ||
        w != width || h != height ||
        ppm.size() != static_cast<std::size_t>(header) + 1 + 3ull * width * height)
        return {};
    std::vector<CColor> picture;
    picture.reserve(static_cast<std::size_t>(width) * height);
    // One blank ends the header.
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < ppm.size(); i += 3)
        picture.emplace_back(static_cast<Uint8>(ppm[i]), static_cast<Uint8>(ppm[i + 1]),
                             static_cast<Uint8>(ppm[i + 2]), 255);
    return picture;
}
