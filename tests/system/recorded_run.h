// recorded_run.h: a headless run of the program with the recorder logging its calls: how
// it ended and what the recorder kept, the calls of a run that quits after a number of
// frames, and the check of the frames that it uploaded.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "child_process.h"
#include "closed_form.h"
#include "color.h"
#include "deadline.h"
#include "headless_run.h"
#include "loaded_sdl.h"
#include "picture_match.h"
#include "program_figures.h"
#include "recording.h"

// Classic SDL 2 is asked to decorate its Wayland windows through libdecor from the start.
inline const std::string libdecorHint = "SDL_SetHint SDL_VIDEO_WAYLAND_PREFER_LIBDECOR 1";
// The window's size as the calls give it: width, then height.
inline const std::string windowSize =
    std::to_string(figures::width) + " " + std::to_string(figures::height);
inline const Calls setUp = {
    "SDL_Init 0x4000",
    "SDL_Init 0x21",
    "SDL_CreateWindow \"" + std::string(figures::title) + "\" 0x1fff0000 0x1fff0000 " + windowSize +
        " 0x4",
    "SDL_SetWindowMinimumSize window " + windowSize,
    "SDL_SetWindowMaximumSize window " + windowSize,
    "SDL_CreateRenderer window -1 0x2",
    "SDL_CreateTexture renderer 0x16362004 0 " + windowSize,
    "alloc " + std::to_string(figures::bufferBytes) + " 64",
};
inline const Calls frame = {
    // The pitch: four bytes a pixel.
    "SDL_UpdateTexture texture null pixels " + std::to_string(figures::width * 4),
    "SDL_RenderCopy renderer texture null null",
    "SDL_RenderPresent renderer",
};
// A poll that finds the queue empty.
inline const std::string empty = "SDL_PollEvent 0";
// How a run ended, and what the recorder kept of it.
struct Recorded {
    Outcome outcome;
    Calls calls;
    std::string frames;     // where the orders asked for them
    std::string renderers;  // where the orders asked for them
};

// Runs launch to its end with the recorder preloaded, logging the calls and doing what
// the orders say.
inline Recorded RunRecorded(Launch launch, RecordingOrders orders)
{
    orders.calls = true;
    const Recording recording(launch, SDLSPY_PATH, orders);
    Recorded run;
    run.outcome = RunToEnd(launch, Deadline(60));
    run.calls = recording.Calls();
    run.frames = recording.Frames();
    run.renderers = recording.Renderers();
    return run;
}

// Events are pushed together so that the counts do not depend on where SDL puts the
// marker that ends a poll cycle (one poll after it reports an empty queue).

// The calls of a run that ends after the given number of frames, the last poll taking
// the quit event.
inline Calls QuitAfter(int frames, const Calls& polls)
{
    Calls calls = setUp;
    if (!SdlInUse().overSdl3)
        calls.insert(calls.begin(), libdecorHint);
    for (int i = 0; i < frames; ++i) {
        calls.insert(calls.end(), frame.begin(), frame.end());
        calls.push_back(polls[i]);
    }
    calls.insert(calls.end(), shutdownCalls.begin(), shutdownCalls.end());
    return calls;
}

// Whether the bytes of the frames that the recorder kept are exactly count frames, each
// the trajectory in opaque white on opaque black.
inline testing::AssertionResult UploadedTheTrajectory(const std::string& bytes, std::size_t count)
{
    if (bytes.size() != count * figures::pixels * sizeof(CColor))
        return testing::AssertionFailure()
               << bytes.size() << " bytes uploaded, not " << count << " frames";
    std::vector<CColor> pixels(count * figures::pixels);
    std::memcpy(static_cast<void*>(pixels.data()), bytes.data(), bytes.size());
    const PixelMask expected = ExpectedTrajectory();
    for (std::size_t i = 0; i < count; ++i)
        if (testing::AssertionResult match =
                MatchesMask(pixels.data() + i * figures::pixels, expected,
                            CColor(255, 255, 255, 255), CColor(0, 0, 0, 255));
            !match)
            return match << " in frame " << i + 1;
    return testing::AssertionSuccess();
}
