// raster.cpp: the integer line walk and the rows, columns and boxes, each cut to the view.
#include "raster.h"

#include <algorithm>
#include <cstddef>

#include "fill.h"

namespace {

std::int64_t Sign(std::int64_t value)
{
    return (value > 0) - (value < 0);
}

bool Contains(CPixelView view, int x, int y)
{
    return x >= 0 && x < view.width && y >= 0 && y < view.height;
}

// One line as the walk sees it: the driving ("major") axis and the other one.
struct LineAxes {
    std::int64_t major, minor;          // distances along each, major >= minor
    std::int64_t majorSign, minorSign;  // direction of travel, -1, 0 or +1
    bool xDrives;
};

LineAxes AxesOf(int x1, int y1, int x2, int y2)
{
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    if (adx >= ady)
        return {adx, ady, Sign(dx), Sign(dy), true};
    return {ady, adx, Sign(dy), Sign(dx), false};
}

// Steps along the minor axis after step j of the walk: round(j * minor / major), halves
// up, which is floor((2 j minor + major) / (2 major)). j * minor < 2^64 since both are
// below 2^32, so the quotient is split to stay within 64 bits. Also gives the walk's
// error term just before that step.
struct MinorPosition {
    std::int64_t steps;
    std::int64_t error;
};

MinorPosition MinorAt(std::int64_t j, const LineAxes& line)
{
    const std::uint64_t product =
        static_cast<std::uint64_t>(j) * static_cast<std::uint64_t>(line.minor);
    const auto major = static_cast<std::uint64_t>(line.major);
    const auto quotient = static_cast<std::int64_t>(product / major);
    const auto remainder = static_cast<std::int64_t>(product % major);
    const std::int64_t carry = (2 * remainder + line.major) / (2 * line.major);
    return {quotient + carry, 2 * remainder - line.major - 2 * line.major * carry};
}

// The integer line walk for count steps from pixel (x, y), with `error` the walk's error
// term just before that step. Each step draws, then moves one pixel along the driving
// axis, and also along the other whenever the error term, raised by twice the minor
// distance per step, reaches 0 (it then drops by twice the major distance). 64-bit
// terms: on a buffer a single row high, twice a line's length overflows an int.
void Walk(CPixelView view, const LineAxes& line, std::int64_t x, std::int64_t y, std::int64_t count,
          std::int64_t error, CColor colour)
{
    const std::int64_t xStep = line.xDrives ? line.majorSign : line.minorSign;
    const std::int64_t yStep = (line.xDrives ? line.minorSign : line.majorSign) * view.width;
    const std::int64_t majorStep = line.xDrives ? xStep : yStep;
    const std::int64_t minorStep = line.xDrives ? yStep : xStep;
    CColor* const pixels = view.pixels;
    std::int64_t index = x + y * view.width;
    for (; count > 0; --count) {
        error += 2 * line.minor;
        pixels[index] = colour;
        if (error >= 0) {
            index += minorStep;
            error -= 2 * line.major;
        }
        index += majorStep;
    }
}

// The part of an inclusive run first..last along one axis that lies within 0..size - 1,
// for a run at `at` on the other axis, which must lie within 0..across - 1; empty
// (first > last) when nothing of it is in the buffer.
struct Run {
    std::int64_t first, last;
};

Run CutRun(std::int64_t at, std::int64_t across, std::int64_t first, std::int64_t last,
           std::int64_t size)
{
    if (at < 0 || at >= across)
        return {0, -1};
    return {std::max<std::int64_t>(first, 0), std::min<std::int64_t>(last, size - 1)};
}

// The first step in [low, high] for which `reached` holds, or high + 1; `reached` turns
// from false to true once along the walk and stays true.
template <typename Predicate>
std::int64_t FirstStep(std::int64_t low, std::int64_t high, const Predicate& reached)
{
    ++high;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (reached(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The walk restricted to the steps whose pixel lies in the buffer. Both coordinates move
// monotonically with the step number, so those steps form one run: the driving axis
// bounds it directly, the other axis by binary search over the closed form.
void DrawClippedLine(CPixelView view, int x1, int y1, int x2, int y2, CColor colour)
{
    const LineAxes line = AxesOf(x1, y1, x2, y2);
    const std::int64_t majorStart = line.xDrives ? x1 : y1;
    const std::int64_t minorStart = line.xDrives ? y1 : x1;
    const std::int64_t majorSize = line.xDrives ? view.width : view.height;
    const std::int64_t minorSize = line.xDrives ? view.height : view.width;

    // Steps whose driving coordinate majorStart + majorSign * j lies in [0, majorSize).
    std::int64_t first = 0;
    std::int64_t last = line.major;
    if (line.majorSign > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorSize - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorSize - 1));
        last = std::min(last, majorStart);
    }
    if (first > last)
        return;

    const auto minorCoordinate = [&](std::int64_t j) {
        return minorStart + line.minorSign * MinorAt(j, line).steps;
    };
    const bool ascending = line.minorSign >= 0;
    const std::int64_t entered = FirstStep(first, last, [&](std::int64_t j) {
        return ascending ? minorCoordinate(j) >= 0 : minorCoordinate(j) < minorSize;
    });
    const std::int64_t left = FirstStep(entered, last, [&](std::int64_t j) {
        return ascending ? minorCoordinate(j) >= minorSize : minorCoordinate(j) < 0;
    });
    first = entered;
    last = left - 1;
    if (first > last)
        return;

    const MinorPosition start = MinorAt(first, line);
    const std::int64_t majorAt = majorStart + line.majorSign * first;
    const std::int64_t minorAt = minorStart + line.minorSign * start.steps;
    Walk(view, line, line.xDrives ? majorAt : minorAt, line.xDrives ? minorAt : majorAt,
         last - first + 1, start.error, colour);
}

}  // namespace

namespace raster {

void DrawLine(CPixelView view, int x1, int y1, int x2, int y2, CColor colour)
{
    if (view.pixels == nullptr || (x1 == x2 && y1 == y2))
        return;
    if (!Contains(view, x1, y1) || !Contains(view, x2, y2)) {
        DrawClippedLine(view, x1, y1, x2, y2, colour);
        return;
    }
    // Both end points inside, so is every pixel between them.
    const LineAxes line = AxesOf(x1, y1, x2, y2);
    Walk(view, line, x1, y1, line.major + 1, -line.major, colour);
}

void DrawRect(CPixelView view, int x1, int y1, int x2, int y2, CColor colour)
{
    if (view.pixels == nullptr)
        return;
    if (x1 <= x2) {
        DrawRow(view, y1, x1, x2, colour);
        DrawRow(view, y2, x1, x2, colour);
    }
    if (std::int64_t{y2} >= std::int64_t{y1} + 2) {
        DrawColumn(view, x1, std::int64_t{y1} + 1, std::int64_t{y2} - 1, colour);
        DrawColumn(view, x2, std::int64_t{y1} + 1, std::int64_t{y2} - 1, colour);
    }
}

void FillRect(CPixelView view, int x1, int y1, int x2, int y2, CColor colour)
{
    if (view.pixels == nullptr)
        return;
    const int xFirst = std::max(x1, 0);
    const int xEnd = std::min(x2, view.width);
    const int yFirst = std::max(y1, 0);
    const int yEnd = std::min(y2, view.height);
    for (int y = yFirst; y < yEnd && xFirst < xEnd; ++y)
        FillColours(view.pixels + xFirst + std::int64_t{y} * view.width,
                    static_cast<std::size_t>(xEnd - xFirst), colour);
}

void DrawRow(CPixelView view, std::int64_t y, std::int64_t xFirst, std::int64_t xLast,
             CColor colour)
{
    const Run run = CutRun(y, view.height, xFirst, xLast, view.width);
    if (view.pixels != nullptr && run.first <= run.last)
        FillColours(view.pixels + run.first + y * view.width,
                    static_cast<std::size_t>(run.last - run.first + 1), colour);
}

void DrawColumn(CPixelView view, std::int64_t x, std::int64_t yFirst, std::int64_t yLast,
                CColor colour)
{
    const Run run = CutRun(x, view.width, yFirst, yLast, view.height);
    if (view.pixels == nullptr)
        return;
    CColor* const pixels = view.pixels;
    for (std::int64_t y = run.first; y <= run.last; ++y)
        pixels[x + y * view.width] = colour;
}

}  // namespace raster
