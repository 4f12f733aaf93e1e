// color.h: one colour is one SDL_PIXELFORMAT_ARGB8888 pixel in memory.
#pragma once

#include <SDL_endian.h>
#include <SDL_stdinc.h>

// Channels in memory order blue, green, red, alpha: read as a little-endian 32-bit word
// a colour is 0xAARRGGBB, so an array of colours can be uploaded to an ARGB8888 texture
// without conversion.
struct CColor {
    Uint8 b, g, r, a;

    // Opaque black.
    constexpr CColor() : b(0), g(0), r(0), a(255) {}
    constexpr CColor(Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha)
        : b(blue), g(green), r(red), a(alpha)
    {
    }
    // From a packed word 0xAARRGGBB.
    constexpr explicit CColor(Uint32 argb)
        : b(static_cast<Uint8>(argb)), g(static_cast<Uint8>(argb >> 8)),
          r(static_cast<Uint8>(argb >> 16)), a(static_cast<Uint8>(argb >> 24))
    {
    }
};

static_assert(sizeof(CColor) == 4, "one colour is one ARGB8888 pixel");
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN,
              "the channel order above is the ARGB8888 layout on little-endian machines");

constexpr bool operator==(CColor left, CColor right)
{
    return left.b == right.b && left.g == right.g && left.r == right.r && left.a == right.a;
}

constexpr bool operator!=(CColor left, CColor right)
{
    return !(left == right);
}
