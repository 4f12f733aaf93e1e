// screen.cpp: opening, clearing, presenting and closing the screen through the checked SDL calls.
#include "screen.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "csdl.h"
#include "fill.h"

CScreen screen;

namespace {

// The software renderer copies the buffer to the texture row by row, and that copy is
// far faster from a cache-line-aligned source than from what plain new[] returns.
constexpr std::align_val_t pixelAlignment{64};

std::int64_t Sign(std::int64_t value)
{
    return (value > 0) - (value < 0);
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
void Walk(CColor* pixels, int width, const LineAxes& line, std::int64_t x, std::int64_t y,
          std::int64_t count, std::int64_t error, CColor colour)
{
    const std::int64_t xStep = line.xDrives ? line.majorSign : line.minorSign;
    const std::int64_t yStep = (line.xDrives ? line.minorSign : line.majorSign) * width;
    const std::int64_t majorStep = line.xDrives ? xStep : yStep;
    const std::int64_t minorStep = line.xDrives ? yStep : xStep;
    std::int64_t index = x + y * width;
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

}  // namespace

void CScreen::Init(const char* title, int width, int height)
{
    sdl.Init(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    this->width = width;
    this->height = height;
    window = sdl.CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                              height, SDL_WINDOW_SHOWN);
    renderer = sdl.CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
}

void CScreen::CreatePixelBuffer()
{
    texture = sdl.CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width,
                                height);

    pixels = AllocatePixels(width, height);
    if (pixels == nullptr)
        sdl.Error("CScreen::CreatePixelBuffer", "out of memory");
    std::memset(static_cast<void*>(pixels), 0,
                static_cast<std::size_t>(width * height) * sizeof(CColor));
}

void CScreen::Clear(CColor colour)
{
    if (pixels != nullptr) {
        const int count = width * height;
        if (count > 0)
            FillColours(pixels, static_cast<std::size_t>(count), colour);
        return;
    }
    sdl.SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    sdl.RenderClear(renderer);
}

void CScreen::Present()
{
    if (pixels != nullptr) {
        sdl.UpdateTexture(texture, nullptr, pixels, width * static_cast<int>(sizeof(CColor)));
        sdl.RenderCopy(renderer, texture, nullptr, nullptr);
    }
    sdl.RenderPresent(renderer);
}

void CScreen::Shutdown()
{
    if (pixels != nullptr) {
        ReleasePixels(pixels);
        pixels = nullptr;
        sdl.DestroyTexture(texture);
        texture = nullptr;
    }
    sdl.DestroyRenderer(renderer);
    renderer = nullptr;
    sdl.DestroyWindow(window);
    window = nullptr;
    sdl.Quit();
}

int CScreen::Index(int x, int y) const
{
    return x + y * width;
}

void CScreen::SetPixel(int x, int y, CColor colour)
{
    assert(pixels != nullptr && x >= 0 && x < width && y >= 0 && y < height);
    pixels[Index(x, y)] = colour;
}

CColor CScreen::GetPixel(int x, int y) const
{
    assert(pixels != nullptr && x >= 0 && x < width && y >= 0 && y < height);
    return pixels[Index(x, y)];
}

CColor* CScreen::AllocatePixels(int width, int height)
{
    const std::int64_t count = std::int64_t{width} * height;
    if (count < 0 || count > std::numeric_limits<int>::max())
        return nullptr;
    return static_cast<CColor*>(::operator new[](static_cast<std::size_t>(count) * sizeof(CColor),
                                                 pixelAlignment, std::nothrow));
}

void CScreen::ReleasePixels(CColor* pixels)
{
    ::operator delete[](pixels, pixelAlignment);
}

bool CScreen::Contains(int x, int y) const
{
    return x >= 0 && x < width && y >= 0 && y < height;
}

void CScreen::DrawLine(int x1, int y1, int x2, int y2, CColor colour)
{
    if (pixels == nullptr || (x1 == x2 && y1 == y2))
        return;
    if (!Contains(x1, y1) || !Contains(x2, y2)) {
        DrawClippedLine(x1, y1, x2, y2, colour);
        return;
    }
    // Both end points inside, so is every pixel between them.
    const LineAxes line = AxesOf(x1, y1, x2, y2);
    Walk(pixels, width, line, x1, y1, line.major + 1, -line.major, colour);
}

// The walk restricted to the steps whose pixel lies in the buffer. Both coordinates move
// monotonically with the step number, so those steps form one run: the driving axis
// bounds it directly, the other axis by binary search over the closed form.
void CScreen::DrawClippedLine(int x1, int y1, int x2, int y2, CColor colour)
{
    const LineAxes line = AxesOf(x1, y1, x2, y2);
    const std::int64_t majorStart = line.xDrives ? x1 : y1;
    const std::int64_t minorStart = line.xDrives ? y1 : x1;
    const std::int64_t majorSize = line.xDrives ? width : height;
    const std::int64_t minorSize = line.xDrives ? height : width;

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
    // The first step in [low, high] for which `reached` holds, or high + 1; `reached`
    // turns from false to true once along the walk and stays true.
    const auto firstStep = [](std::int64_t low, std::int64_t high, const auto& reached) {
        ++high;
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            if (reached(middle))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    };
    const bool ascending = line.minorSign >= 0;
    const std::int64_t entered = firstStep(first, last, [&](std::int64_t j) {
        return ascending ? minorCoordinate(j) >= 0 : minorCoordinate(j) < minorSize;
    });
    const std::int64_t left = firstStep(entered, last, [&](std::int64_t j) {
        return ascending ? minorCoordinate(j) >= minorSize : minorCoordinate(j) < 0;
    });
    first = entered;
    last = left - 1;
    if (first > last)
        return;

    const MinorPosition start = MinorAt(first, line);
    const std::int64_t majorAt = majorStart + line.majorSign * first;
    const std::int64_t minorAt = minorStart + line.minorSign * start.steps;
    Walk(pixels, width, line, line.xDrives ? majorAt : minorAt, line.xDrives ? minorAt : majorAt,
         last - first + 1, start.error, colour);
}

void CScreen::DrawRect(int x1, int y1, int x2, int y2, CColor colour)
{
    if (pixels == nullptr)
        return;
    if (x1 <= x2) {
        DrawRow(y1, x1, x2, colour);
        DrawRow(y2, x1, x2, colour);
    }
    if (std::int64_t{y2} >= std::int64_t{y1} + 2) {
        DrawColumn(x1, std::int64_t{y1} + 1, std::int64_t{y2} - 1, colour);
        DrawColumn(x2, std::int64_t{y1} + 1, std::int64_t{y2} - 1, colour);
    }
}

void CScreen::FillRect(int x1, int y1, int x2, int y2, CColor colour)
{
    if (pixels == nullptr)
        return;
    const int xFirst = std::max(x1, 0);
    const int xEnd = std::min(x2, width);
    const int yFirst = std::max(y1, 0);
    const int yEnd = std::min(y2, height);
    for (int y = yFirst; y < yEnd && xFirst < xEnd; ++y)
        FillColours(pixels + Index(xFirst, y), static_cast<std::size_t>(xEnd - xFirst), colour);
}

void CScreen::DrawRow(std::int64_t y, std::int64_t xFirst, std::int64_t xLast, CColor colour)
{
    if (y < 0 || y >= height)
        return;
    xFirst = std::max<std::int64_t>(xFirst, 0);
    xLast = std::min<std::int64_t>(xLast, width - 1);
    if (xFirst <= xLast)
        FillColours(pixels + xFirst + y * width, static_cast<std::size_t>(xLast - xFirst + 1),
                    colour);
}

void CScreen::DrawColumn(std::int64_t x, std::int64_t yFirst, std::int64_t yLast, CColor colour)
{
    if (x < 0 || x >= width)
        return;
    yFirst = std::max<std::int64_t>(yFirst, 0);
    yLast = std::min<std::int64_t>(yLast, height - 1);
    for (std::int64_t y = yFirst; y <= yLast; ++y)
        pixels[x + y * width] = colour;
}
