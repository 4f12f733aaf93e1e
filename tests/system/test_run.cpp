// test_run.cpp: the real executable, headless, from its set-up to its shutdown: the calls
// of a run that quits, the frames that it uploads, and the arguments that it ignores.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "ended_with.h"
#include "headless_run.h"
#include "recorded_run.h"

namespace {

TEST(AppTest, SetsUpDrawsOneFrameAndShutsDownWhenQuitIsWaiting)
{
    const Recorded run = RunRecorded(Headless(), {.events = "0 quit"});
    EXPECT_TRUE(EndedWith(run.outcome, 0));
    EXPECT_EQ(run.calls, QuitAfter(1, {quitPoll}));
}

// What the program hands SDL each frame, alpha included, which no window shows (the
// texture blends, so a frame left uncleared, still 0x00000000 around the curve, would look
// the same): the trajectory in opaque white on opaque black, in every frame.
TEST(AppTest, EveryFrameUploadsTheTrajectoryOnOpaqueBlack)
{
    const Recorded run = RunRecorded(Headless(), {.events = "3 quit", .frames = true});
    EXPECT_TRUE(EndedWith(run.outcome, 0));
    EXPECT_TRUE(UploadedTheTrajectory(run.frames, 3));
}

// Thousands of arguments, empty ones and bytes that are not UTF-8 among them (a lone
// continuation byte, a truncated sequence, an overlong form, an encoded surrogate, 0xFF).
std::vector<std::string> ManyArguments()
{
    const std::vector<std::string> odd = {"",         "\x80", "\xc3", "\xc0\xaf", "\xed\xa0\x80",
                                          "\xff\xfe", "-",    "--",   "%s%n%s",   "\x1b[2J"};
    std::vector<std::string> args;
    args.reserve(5000);
    for (int i = 0; i < 5000; ++i)
        args.push_back(i % 2 == 0 ? odd[static_cast<std::size_t>(i / 2) % odd.size()]
                                  : "--arg" + std::to_string(i));
    return args;
}

TEST(AppTest, IgnoresItsArguments)
{
    const std::vector<std::vector<std::string>> argumentLists = {
        {"--help"},
        {"-x", "", "721", "--width=5"},
        {"\xc3\xbc\xc3\xaf", "a b", std::string(4096, 'x')},
        ManyArguments(),
    };
    for (const auto& args : argumentLists) {
        const Recorded run = RunRecorded(Headless(args), {.events = "2 quit"});
        EXPECT_TRUE(EndedWith(run.outcome, 0)) << args[0];
        EXPECT_EQ(run.calls, QuitAfter(2, {empty, quitPoll})) << args[0];
    }
}

}  // namespace
