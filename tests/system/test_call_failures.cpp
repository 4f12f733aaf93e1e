// test_call_failures.cpp: the real executable, headless, with one of its checked SDL calls
// failed by the recorder: its line, status 1, and nothing after the call.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "ended_with.h"
#include "headless_run.h"
#include "recorded_run.h"

namespace {

// Makes one chosen call fail in a run of the real program and checks how the run ends. Each
// FailureCase names the call to fail and what must follow. The test turns it into orders for
// RunRecorded, then checks the outcome against the expected line and the recorded calls against
// the failure point. Every case is paired with a bool, so it runs once with standard output to a
// pipe and once to a file.
struct FailureCase {
    const char* name;
    std::string fail;                  // "<function> <n>": the n-th call fails
    // An empty string is itself a text, giving a line that ends in "Init : "; nullopt is for the
    // pixel buffer, whose line carries no SDL text.
    std::optional<std::string> error;  // SDL's error text for it, where not the recorder's
    // Values of 1 and 2 appear beside -1, so any nonzero status must count as failure, not just a
    // negative one. It stays empty for the calls that create an object or allocate.
    std::string status;                // what a failing status call returns
    std::string line;                  // the line expected on standard output
    // A frame makes each failing call once, before it presents, so failing the n-th leaves n - 1
    // frames: "SDL_UpdateTexture 3" gives 2.
    int frames;                        // frames presented before the failure
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c)
{
    return out << c.name;
}

class AppFailureTest : public testing::TestWithParam<std::tuple<FailureCase, bool>> {};

TEST_P(AppFailureTest, PrintsLineExitsWithOneAndReleasesNothing)
{
    const auto& [c, toFile] = GetParam();
    Launch launch = Headless();
    // Has to be set before RunRecorded, which takes the launch by value and runs it to its end.
    launch.stdoutToFile = toFile;
    const Recorded run =
        RunRecorded(launch,
                    {.events = "20 quit", .fail = c.fail, .error = c.error, .status = c.status});
    EXPECT_TRUE(EndedWith(run.outcome, 1, c.line));

    // Nothing follows the failed call: no clean-up, no further frame.
    const std::string failed = c.fail.substr(0, c.fail.find(' ')) + " failed";
    // Stops the test here on an empty log, since back() on an empty vector is undefined.
    ASSERT_FALSE(run.calls.empty());
    // The order's count is cut off at the space, so "SDL_RenderCopy 5" is looked for as
    // "SDL_RenderCopy failed".
    EXPECT_EQ(run.calls.back(), failed);
    int presents = 0;
    for (const std::string& call : run.calls)
        presents += call == "SDL_RenderPresent renderer";
    EXPECT_EQ(presents, c.frames);
}

// Eleven cases times two outputs make 22 tests. The quit at 20 comes well after the latest
// failure, in frame 5.
INSTANTIATE_TEST_SUITE_P(
    Calls, AppFailureTest,
    testing::Combine(
        testing::Values(FailureCase{"Init", "SDL_Init 1", "no video", "-1",
                                    "Error in CSDL::Init : no video\n", 0},
                        FailureCase{"InitReturningOne", "SDL_Init 1", "odd", "1",
                                    "Error in CSDL::Init : odd\n", 0},
                        FailureCase{"InitWithEmptyText", "SDL_Init 1", "", "-1",
                                    "Error in CSDL::Init : \n", 0},
                        FailureCase{"CreateWindow", "SDL_CreateWindow 1", "no window", "",
                                    "Error in CSDL::CreateWindow : no window\n", 0},
                        FailureCase{"CreateRenderer", "SDL_CreateRenderer 1", "no renderer", "",
                                    "Error in CSDL::CreateRenderer : no renderer\n", 0},
                        FailureCase{"CreateTexture", "SDL_CreateTexture 1", "no texture", "",
                                    "Error in CSDL::CreateTexture : no texture\n", 0},
                        FailureCase{"PixelBuffer", "alloc 1", std::nullopt, "",
                                    "Error in CScreen::CreatePixelBuffer : out of memory\n", 0},
                        FailureCase{"UpdateTextureFirstFrame", "SDL_UpdateTexture 1", "lost", "-1",
                                    "Error in CSDL::UpdateTexture : lost\n", 0},
                        FailureCase{"UpdateTextureThirdFrame", "SDL_UpdateTexture 3", "lost", "-1",
                                    "Error in CSDL::UpdateTexture : lost\n", 2},
                        FailureCase{"RenderCopyFirstFrame", "SDL_RenderCopy 1", "gone", "-1",
                                    "Error in CSDL::RenderCopy : gone\n", 0},
                        FailureCase{"RenderCopyFifthFrameEmptyText", "SDL_RenderCopy 5", "", "2",
                                    "Error in CSDL::RenderCopy : \n", 4}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<FailureCase, bool>>& info) {
        // The suffix keeps the two runs of a case apart, as GoogleTest needs unique names:
        // InitToPipe and InitToFile.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "ToFile" : "ToPipe");
    });

}  // namespace
