// screen.h: the window, its renderer and texture, and the software pixel buffer drawn into.
#pragma once

#include <cstddef>

#include "color.h"
#include "raster.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// Owns SDL's initialisation, one window, one accelerated renderer, one ARGB8888 texture
// and a buffer of width x height colours, row after row from the top, that is uploaded
// to the texture once per frame. Resources are taken by Init and CreatePixelBuffer and
// released only by Shutdown; nothing is released on destruction.
//
// Without a buffer (pixels null) Clear and Present work on the renderer alone; with one
// they work on the buffer.
class CScreen {
public:
    int width = 0;
    int height = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;  // exists only together with pixels
    CColor* pixels = nullptr;        // element x + y * width is the pixel (x, y)

    // Starts SDL's event subsystem, then its video and timer subsystems, and opens a
    // shown, fixed-size window with an accelerated renderer (no vertical sync). Until
    // the renderer is there, SIGINT and SIGTERM end the process at once with status 0
    // (quit_signals.h); from then on SDL turns them into quit events.
    void Init(const char* title, int windowWidth, int windowHeight);
    // Creates the texture, then the buffer with every byte 0 (the word 0x00000000, not
    // opaque black). Exits with status 1 and a line on standard output when the buffer
    // cannot be allocated or PixelBytes refuses its size.
    void CreatePixelBuffer();
    void Clear(CColor colour);
    void Present();
    // Releases the buffer and texture (if any), the renderer and the window, then quits SDL.
    void Shutdown();

    // Drawing into the buffer: each is raster.h's operation of the same name on a
    // view of the buffer and keeps the contract written there (end points, corners,
    // edges, clipping). Nothing reaches the window before the next Present, and without
    // a buffer nothing is drawn.
    void DrawLine(int x1, int y1, int x2, int y2, CColor colour);
    void DrawRect(int x1, int y1, int x2, int y2, CColor colour);
    void FillRect(int x1, int y1, int x2, int y2, CColor colour);

    // x + y * width. Nothing is checked: callers keep 0 <= x < width, 0 <= y < height
    // and touch pixels only while the buffer exists.
    int Index(int x, int y) const;
    void SetPixel(int x, int y, CColor colour);
    CColor GetPixel(int x, int y) const;

    // An uninitialised, 64-byte-aligned array of width x height colours, or null when
    // PixelBytes refuses the size or the memory is not there. Throws nothing; the array
    // goes back through ReleasePixels.
    static CColor* AllocatePixels(int width, int height);
    // The bytes that AllocatePixels takes for width x height colours: the count times 4,
    // rounded up to whole 64-byte lines, and one line for an empty buffer; 0 when the
    // count is negative, does not fit in an int, or its bytes do not fit in a size_t.
    static std::size_t PixelBytes(int width, int height);
    static void ReleasePixels(CColor* pixels);

private:
    CPixelView View() const { return {pixels, width, height}; }
};

extern CScreen screen;
