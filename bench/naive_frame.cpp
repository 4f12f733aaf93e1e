// naive_frame.cpp: the newcomer's clear and lines, built at -O2 whatever the build type.
#include "naive_frame.h"

#include <array>
#include <cstdlib>

#include "plot.h"

// The caller passes one pixel pointer from the buffer through the clear to the line walks, which
// check no bounds, so every plotted point must fit the count given on the first call; later counts
// are ignored.
CColor* NaiveBuffer(int count)
{
    static auto* const pixels = new CColor[count];
    return pixels;
}

void NaiveClear(CColor* pixels, int count, CColor colour)
{
    for (int i = 0; i < count; ++i)
        pixels[i] = colour;
}

namespace {

void NaiveLine(CColor* pixels, int width, int x1, int y1, int x2, int y2, CColor colour)
{
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        pixels[x1 + y1 * width] = colour;
        if (x1 == x2 && y1 == y2)
            break;
        // Both tests use this one doubled value, so a step can be diagonal. From (0, 0) to (10, 4)
        // error starts at 6: 12 moves x alone, then 4 moves both.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

}  // namespace

void NaiveDrawTrajectory(CColor* pixels, int width, CColor colour)
{
    const std::array<int, trajectoryVertices> rows = TrajectoryRows();
    for (int n = 0; n < trajectorySegments; ++n)
        NaiveLine(pixels, width, 10 * n, rows[n], 10 * (n + 1), rows[n + 1], colour);
}
