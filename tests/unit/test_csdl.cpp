// test_csdl.cpp: checked calls stop the process with one line; unchecked ones never do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "csdl.h"
#include "environment.h"
#include "loaded_sdl.h"

namespace {

// One row of the table below: the single test body runs fail in a child process and matches what
// it prints against name and error.
struct CheckedCall {
    // Starts with "CSDL::", since the suite's name generator drops six characters; the rest has to
    // be unique among the rows.
    const char* name;
    std::function<void()> fail;  // makes the real SDL reject the call
    // Goes into a regular expression unescaped, so a metacharacter here would not match itself.
    std::string error;           // SDL's text for it
};

std::ostream& operator<<(std::ostream& out, const CheckedCall& call)
{
    return out << call.name;
}

class CSDLCheckedTest : public testing::TestWithParam<CheckedCall> {};

TEST_P(CSDLCheckedTest, FailurePrintsOneLineAndExitsWithOne)
{
    const CheckedCall& call = GetParam();
    // For RenderClear this gives "^Error in CSDL::RenderClear : Parameter 'renderer' is
    // invalid\n$"; the anchors reject any extra output before or after the line.
    const std::string line = std::string("^Error in ") + call.name + " : " + call.error + "\n$";
    // The redirection and any environment change happen in the child, so later tests don't see
    // them. Flushing comes before dup2, or text already buffered would land in the matched output.
    EXPECT_EXIT(
        {
            std::fflush(stdout);  // death tests read standard error only
            dup2(STDERR_FILENO, STDOUT_FILENO);
            call.fail();
            std::fputs("returned\n", stdout);
        },
        testing::ExitedWithCode(1), line);
}

// A valid source for the UpdateTexture row, one pixel with a pitch of 4 bytes, which leaves the
// null texture as the argument SDL rejects.
Uint32 pixel = 0;

INSTANTIATE_TEST_SUITE_P(
    RealSdlRejects, CSDLCheckedTest,
    testing::Values(
        CheckedCall{"CSDL::Init",
                    [] {
                        SetEnvironment("SDL_VIDEODRIVER", "nosuch", true);
                        sdl.Init(SDL_INIT_VIDEO | SDL_INIT_TIMER);
                    },
                    "nosuch not available"},
        CheckedCall{"CSDL::CreateWindow",
                    [] {
                        // No Init comes first: SDL_CreateWindow starts the video system itself,
                        // and so meets the same driver error.
                        SetEnvironment("SDL_VIDEODRIVER", "nosuch", true);
                        sdl.CreateWindow("t", 0, 0, 7, 5, SDL_WINDOW_SHOWN);
                    },
                    "nosuch not available"},
        CheckedCall{"CSDL::CreateRenderer",
                    [] { sdl.CreateRenderer(nullptr, -1, SDL_RENDERER_ACCELERATED); },
                    // Classic SDL 2's text names the window; sdl2-compat's names the
                    // renderer.
                    ForSdlInUse<std::string>("Parameter 'window' is invalid",
                                             "Parameter 'renderer' is invalid")},
        CheckedCall{"CSDL::SetRenderDrawColor", [] { sdl.SetRenderDrawColor(nullptr, 1, 2, 3, 4); },
                    "Parameter 'renderer' is invalid"},
        CheckedCall{"CSDL::RenderClear", [] { sdl.RenderClear(nullptr); },
                    "Parameter 'renderer' is invalid"},
        CheckedCall{"CSDL::CreateTexture",
                    [] {
                        sdl.CreateTexture(nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, 7, 5);
                    },
                    "Parameter 'renderer' is invalid"},
        CheckedCall{"CSDL::UpdateTexture", [] { sdl.UpdateTexture(nullptr, nullptr, &pixel, 4); },
                    "Parameter 'texture' is invalid"},
        CheckedCall{"CSDL::RenderCopy", [] { sdl.RenderCopy(nullptr, nullptr, nullptr, nullptr); },
                    "Parameter 'renderer' is invalid"}),
    [](const testing::TestParamInfo<CheckedCall>& info) {
        // GoogleTest allows no colons in test names, so "CSDL::RenderClear" becomes "RenderClear".
        return std::string(info.param.name + 6);  // without "CSDL::"
    });

TEST(CSDLTest, ErrorWithOwnTextPrintsItVerbatim)
{
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            sdl.Error("CScreen::CreatePixelBuffer", "out of memory");
        },
        testing::ExitedWithCode(1), "^Error in CScreen::CreatePixelBuffer : out of memory\n$");
}

TEST(CSDLTest, UncheckedCallsOnNullHandlesPrintNothingAndReturn)
{
    // These calls run in the test process itself, so one that exited would end the whole test
    // program.
    testing::internal::CaptureStdout();
    sdl.DestroyTexture(nullptr);
    sdl.DestroyRenderer(nullptr);
    sdl.DestroyWindow(nullptr);
    sdl.RenderPresent(nullptr);
    sdl.Delay(0);
    sdl.Quit();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(CSDLTest, PollOnEmptyQueueReturnsZero)
{
    sdl.Init(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    // Pumping first brings start-up events into the queue, where the flush can drop them.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event event;
    EXPECT_EQ(sdl.PollEvent(&event), 0);

    SDL_Event pushed{};
    pushed.type = SDL_KEYDOWN;
    ASSERT_EQ(SDL_PushEvent(&pushed), 1);
    EXPECT_EQ(sdl.PollEvent(&event), 1);
    EXPECT_EQ(event.type, Uint32{SDL_KEYDOWN});
    // Zero again shows that the poll before it removed the event rather than just reading it.
    EXPECT_EQ(sdl.PollEvent(&event), 0);
    sdl.Quit();
}

}  // namespace
