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
#include "quit_signals.h"

CScreen screen;

namespace {

// The software renderer copies the buffer to the texture row by row, and that copy is
// far faster from a cache-line-aligned source than from what plain new[] returns.
constexpr std::size_t pixelAlignment = 64;

// Whether the environment names an X display (DISPLAY set and not empty), the one thing
// without which SDL's X11 driver cannot start.
bool XDisplayNamed()
{
    const char* display = sdl.GetEnvironmentValue("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

}  // namespace

void CScreen::Init(const char* title, int windowWidth, int windowHeight)
{
    // Classic SDL 2's Wayland driver asks the compositor to draw the title bar, through
    // the xdg-decoration protocol, and takes libdecor only where the compositor lacks that
    // protocol. A compositor that offers it but answers that the client is to draw the
    // title bar (KWin without a decoration theme) makes SDL switch the window to libdecor
    // in the middle of showing it: SDL 2.32 then waits for ever inside SDL_CreateWindow,
    // SDL 2.26 leaves the window unmapped. Taking libdecor from the start leaves the
    // answer to libdecor, which follows it either way. Only classic SDL 2 gets the hint;
    // sdl2-compat, which numbers its releases from 2.x.50 up, leaves SDL3 its own choice.
    const SDL_version version = sdl.GetVersion();
    if (version.major == 2 && version.patch < 50)
        sdl.SetHint(SDL_HINT_VIDEO_WAYLAND_PREFER_LIBDECOR, "1");
    // SDL3 takes Wayland before X11 where the compositor offers the fifo protocol. GNOME's
    // leaves title bars to its clients, so SDL3 draws one through libdecor, and with
    // libdecor's GTK plugin it now and then waits for ever inside SDL_CreateWindow for the
    // window's first configure. Classic SDL 2 takes X11 first, on the desktop's Xwayland,
    // where the desktop draws the title bar, and never waits so. Where an X display is
    // named and the user has chosen no driver, SDL3 gets classic SDL 2's order: X11, then
    // Wayland. Without an X display, or with a driver of the user's, SDL keeps its own
    // choice, and with it its own error where no driver starts.
    else if (sdl.GetHint(SDL_HINT_VIDEODRIVER) == nullptr && XDisplayNamed())
        sdl.SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // The event subsystem first, alone: it installs SDL's SIGINT and SIGTERM handlers and
    // waits on nothing. The video subsystem and the window may wait on the display server
    // for as long as it does not answer; a signal then ends the program at once.
    quitSignals.Hold();
    sdl.Init(SDL_INIT_EVENTS);
    quitSignals.EndAtOnce();
    sdl.Init(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    width = windowWidth;
    height = windowHeight;
    window = sdl.CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                              height, SDL_WINDOW_SHOWN);
    // The window is not resizable, and says so with one size as both its smallest and its
    // largest: a tiling compositor (sway) floats such a window at that size instead of
    // stretching it into a tile. SDL 2.26 tells a Wayland compositor no limits of its own.
    sdl.SetWindowMinimumSize(window, width, height);
    sdl.SetWindowMaximumSize(window, width, height);
    renderer = sdl.CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    quitSignals.GiveBackToSdl();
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

std::size_t CScreen::PixelBytes(int width, int height)
{
    const std::int64_t count = std::int64_t{width} * height;
    if (count < 0 || count > std::numeric_limits<int>::max())
        return 0;
    // With a 32-bit size_t a count that fits in an int may still not fit in bytes: 2^30
    // colours are 2^32 bytes. The largest count is the one whose bytes, rounded up to a
    // whole line, still fit.
    constexpr std::size_t largest =
        (std::numeric_limits<std::size_t>::max() / pixelAlignment * pixelAlignment) /
        sizeof(CColor);
    if (static_cast<std::uint64_t>(count) > largest)
        return 0;
    // aligned_alloc takes whole multiples of the alignment, so the size is rounded up to
    // 64-byte lines; an empty buffer is one line.
    const std::size_t bytes =
        std::max<std::size_t>(static_cast<std::size_t>(count) * sizeof(CColor), 1);
    return (bytes + pixelAlignment - 1) / pixelAlignment * pixelAlignment;
}

CColor* CScreen::AllocatePixels(int width, int height)
{
    // The C library's aligned allocation, not C++'s aligned new[]: that is all the program
    // would take from the C++ runtime library, which would then be loaded, relocated and
    // started at every start of the program.
    const std::size_t bytes = PixelBytes(width, height);
    if (bytes == 0)
        return nullptr;
#ifdef _WIN32
    return static_cast<CColor*>(_aligned_malloc(bytes, pixelAlignment));
#else
    return static_cast<CColor*>(std::aligned_alloc(pixelAlignment, bytes));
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
