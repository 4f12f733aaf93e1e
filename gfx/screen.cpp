// screen.cpp: the window, its texture and the pixel buffer, opened, cleared, presented and
// closed through the checked SDL calls; drawing is handed to raster.cpp.
#include "screen.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#ifdef _WIN32
#include <malloc.h>
#endif

#include "csdl.h"
#include "fill.h"

CScreen screen;

namespace {

// The software renderer copies the buffer to the texture row by row, and that copy is
// far faster from a cache-line-aligned source than from what plain new[] returns.
constexpr std::size_t pixelAlignment = 64;

}  // namespace

void CScreen::Init(const char* title, int windowWidth, int windowHeight)
{
    sdl.Init(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    width = windowWidth;
    height = windowHeight;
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
    // The C library's aligned allocation, not C++'s aligned new[]: that is all the program
    // would take from the C++ runtime library, which would then be loaded, relocated and
    // started at every start of the program. aligned_alloc takes whole multiples of the
    // alignment, so the size is rounded up to 64-byte lines; an empty buffer is one line.
    const std::size_t bytes =
        std::max<std::size_t>(static_cast<std::size_t>(count) * sizeof(CColor), 1);
    const std::size_t lines = (bytes + pixelAlignment - 1) / pixelAlignment;
#ifdef _WIN32
    return static_cast<CColor*>(_aligned_malloc(lines * pixelAlignment, pixelAlignment));
#else
    return static_cast<CColor*>(std::aligned_alloc(pixelAlignment, lines * pixelAlignment));
#endif
}

void CScreen::ReleasePixels(CColor* pixels)
{
#ifdef _WIN32
    _aligned_free(pixels);
#else
    std::free(pixels);
#endif
}

void CScreen::DrawLine(int x1, int y1, int x2, int y2, CColor colour)
{
    raster::DrawLine(View(), x1, y1, x2, y2, colour);
}

void CScreen::DrawRect(int x1, int y1, int x2, int y2, CColor colour)
{
    raster::DrawRect(View(), x1, y1, x2, y2, colour);
}

void CScreen::FillRect(int x1, int y1, int x2, int y2, CColor colour)
{
    raster::FillRect(View(), x1, y1, x2, y2, colour);
}
