// test_screen_calls.cpp: the SDL calls that each screen operation makes, in order, seen by a
// recorder between the screen and the real SDL.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "loaded_sdl.h"
#include "screen.h"
#include "sdlspy.h"

namespace {

using Calls = std::vector<std::string>;

// Runs one operation on the global screen between spy::StartRecording and spy::TakeCalls and
// compares the recorded lines with a list, so a missing, extra or reordered call fails, as does a
// changed argument. A table covers the operations of a screen that is already open, each case with
// its own Init, while the start-up sequence has a separate test that records Init itself.
struct CallCase {
    const char* name;
    bool buffered;  // CreatePixelBuffer before the call
    std::function<void()> operation;
    Calls expected;
};

std::ostream& operator<<(std::ostream& out, const CallCase& c)
{
    return out << c.name;
}

class ScreenCallsTest : public testing::TestWithParam<CallCase> {};

TEST_P(ScreenCallsTest, MakesExactlyTheseCalls)
{
    const CallCase& c = GetParam();
    screen.Init("calls", 7, 5);
    if (c.buffered)
        screen.CreatePixelBuffer();
    // Starts only after Init and the optional CreatePixelBuffer, so that the set-up calls stay out
    // of the compared list.
    spy::StartRecording();
    c.operation();
    EXPECT_EQ(spy::TakeCalls(), c.expected);
    // The shutdown cases have already closed the screen, and a null renderer is taken as the sign
    // of that; the other cases still have to be closed before the next Init.
    if (screen.renderer != nullptr)
        screen.Shutdown();
}

const CColor ink(0x12, 0x34, 0x56, 0x78);

// The colour bytes appear in decimal, 0x12 as 18, and 28 is the length of a row in bytes, 7 pixels
// of 4. An empty list means that clearing a buffer happens in memory alone, without a call to the
// renderer.
INSTANTIATE_TEST_SUITE_P(
    Operations, ScreenCallsTest,
    testing::Values(
        CallCase{"ClearWithBuffer", true, [] { screen.Clear(ink); }, {}},
        CallCase{"ClearWithoutBuffer",
                 false,
                 [] { screen.Clear(ink); },
                 {"SDL_SetRenderDrawColor renderer 18 52 86 120", "SDL_RenderClear renderer"}},
        CallCase{"PresentWithBuffer",
                 true,
                 [] { screen.Present(); },
                 {"SDL_UpdateTexture texture null pixels 28",
                  "SDL_RenderCopy renderer texture null null", "SDL_RenderPresent renderer"}},
        CallCase{"PresentWithoutBuffer",
                 false,
                 [] { screen.Present(); },
                 {"SDL_RenderPresent renderer"}},
        CallCase{"ShutdownWithBuffer",
                 true,
                 [] { screen.Shutdown(); },
                 {"free 64", "SDL_DestroyTexture texture", "SDL_DestroyRenderer renderer",
                  "SDL_DestroyWindow window", "SDL_Quit"}},
        CallCase{"ShutdownWithoutBuffer",
                 false,
                 [] { screen.Shutdown(); },
                 {"SDL_DestroyRenderer renderer", "SDL_DestroyWindow window", "SDL_Quit"}},
        CallCase{"CreatePixelBuffer",
                 false,
                 [] { screen.CreatePixelBuffer(); },
                 // 7 x 5 four-byte pixels, 140 bytes, in whole 64-byte lines
                 {"SDL_CreateTexture renderer 0x16362004 0 7 5", "alloc 192 64"}}),
    CaseName<CallCase>);

TEST(ScreenInitCallsTest, StartsSdlThenWindowThenRenderer)
{
    // Unlike in the table, recording begins before Init, because its calls are the subject.
    spy::StartRecording();
    screen.Init("calls", 7, 5);
    // Equal minimum and maximum sizes hold the window at 7 x 5.
    Calls expected = {"SDL_Init 0x4000",
                      "SDL_Init 0x21",
                      "SDL_CreateWindow \"calls\" 0x1fff0000 0x1fff0000 7 5 0x4",
                      "SDL_SetWindowMinimumSize window 7 5",
                      "SDL_SetWindowMaximumSize window 7 5",
                      "SDL_CreateRenderer window -1 0x2"};
    // Classic SDL 2 first gets the hint that has it decorate Wayland windows through
    // libdecor from the start.
    if (!SdlInUse().overSdl3)
        expected.insert(expected.begin(), "SDL_SetHint SDL_VIDEO_WAYLAND_PREFER_LIBDECOR 1");
    // Taken before Shutdown, whose own calls would otherwise be added to the list.
    EXPECT_EQ(spy::TakeCalls(), expected);
    screen.Shutdown();
}

}  // namespace
