// ppm.cpp: reading the binary PPM of a screenshot.
#include "ppm.h"

#include <cstdio>

std::vector<CColor> ReadPpm(const std::string& ppm, int width, int height)
{
    int w = 0;
    int h = 0;
    int header = 0;
    // %n is not counted in the result, so header stays 0 where "255" did not match. For 2 x 1
    // pixels, a 10-byte header, one blank and 6 bytes of colour make exactly 17; a cut or longer
    // file gives no pixels.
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
