// window_picture.cpp: what the program's window on a test's X server shows.
#include "window_picture.h"

#include <unistd.h>

#include <cstdint>

#include "picture_match.h"
#include "xwindow.h"

// Turns a window's packed pixels into colours and polls until they match the expected trajectory.
// The polling function reads a picture, compares it and, on a mismatch, pauses and reads again.
std::vector<CColor> WindowPicture(Display* display, Window window)
{
    std::vector<CColor> picture;
    // Each cast keeps the low eight bits: 0xFF8000 gives 255, 128 and 0. Bits above the 24th are
    // dropped.
    for (std::uint32_t rgb : xwindow::ReadPixels(display, window))
        picture.emplace_back(static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                             static_cast<Uint8>(rgb), 255);
    return picture;
}

testing::AssertionResult ShowsTheTrajectory(Display* display, Window window)
{
    const PixelMask expected = ExpectedTrajectory();
    const CColor white(255, 255, 255, 255);
    const CColor black(0, 0, 0, 255);
    const std::size_t size = std::size_t{721} * 720;
    std::vector<CColor> picture = WindowPicture(display, window);
    for (int attempt = 0; attempt < 200; ++attempt) {
        // The size test must come first, since MatchesMask gets a bare pointer and cannot tell a
        // short picture.
        if (picture.size() == size && MatchesMask(picture.data(), expected, white, black))
            return testing::AssertionSuccess();
        usleep(50000);
        picture = WindowPicture(display, window);
    }
    if (picture.size() != size)
        return testing::AssertionFailure()
               << "the window holds " << picture.size() << " pixels, not " << size;
    return MatchesMask(picture.data(), expected, white, black);
}
