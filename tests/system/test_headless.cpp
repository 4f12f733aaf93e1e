// test_headless.cpp: the real executable, headless, with its SDL calls recorded and failed
// on demand.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "child_process.h"
#include "ended_with.h"
#include "headless_run.h"
#include "loaded_sdl.h"
#include "picture_match.h"
#include "program_figures.h"
#include "program_launch.h"
#include "recording.h"
#include "sdl_outcome.h"

namespace {

// Classic SDL 2 is asked to decorate its Wayland windows through libdecor from the start;
// SDL3 under sdl2-compat, where the user has chosen no driver and an X display is named,
// to try X11 before Wayland (the runs here name the dummy driver, so it gets neither).
const std::string libdecorHint = "SDL_SetHint SDL_VIDEO_WAYLAND_PREFER_LIBDECOR 1";
const std::string driverHint = "SDL_SetHint SDL_VIDEODRIVER x11,wayland";
// The window's size as the calls give it: width, then height.
const std::string windowSize =
    std::to_string(figures::width) + " " + std::to_string(figures::height);
const Calls setUp = {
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
const Calls frame = {
    // The pitch: four bytes a pixel.
    "SDL_UpdateTexture texture null pixels " + std::to_string(figures::width * 4),
    "SDL_RenderCopy renderer texture null null",
    "SDL_RenderPresent renderer",
};
// How a run ended, and what the recorder kept of it.
struct Recorded {
    Outcome outcome;
    Calls calls;
    std::string frames;     // where the orders asked for them
    std::string renderers;  // where the orders asked for them
};

// Runs launch to its end with the recorder preloaded, logging the calls and doing what
// the orders say.
Recorded RunRecorded(Launch launch, RecordingOrders orders)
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
Calls QuitAfter(int frames, const Calls& polls)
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

TEST(AppTest, SetsUpDrawsOneFrameAndShutsDownWhenQuitIsWaiting)
{
    const Recorded run = RunRecorded(Headless(), {.events = "0 quit"});
    EXPECT_TRUE(EndedWith(run.outcome, 0));
    EXPECT_EQ(run.calls, QuitAfter(1, {quitPoll}));
}

// Whether the bytes of the frames that the recorder kept are exactly count frames, each
// the trajectory in opaque white on opaque black.
testing::AssertionResult UploadedTheTrajectory(const std::string& bytes, std::size_t count)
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

// What the program hands SDL each frame, alpha included, which no window shows (the
// texture blends, so a frame left uncleared, still 0x00000000 around the curve, would look
// the same): the trajectory in opaque white on opaque black, in every frame.
TEST(AppTest, EveryFrameUploadsTheTrajectoryOnOpaqueBlack)
{
    const Recorded run = RunRecorded(Headless(), {.events = "3 quit", .frames = true});
    EXPECT_TRUE(EndedWith(run.outcome, 0));
    EXPECT_TRUE(UploadedTheTrajectory(run.frames, 3));
}

struct EventCase {
    const char* name;
    std::string events;
    Calls polls;  // what each frame's poll takes, the last one the quit
};

std::ostream& operator<<(std::ostream& out, const EventCase& c)
{
    return out << c.name << " [" << c.events << "]";
}

class AppEventTest : public testing::TestWithParam<EventCase> {};

TEST_P(AppEventTest, OneEventPerFrameAndNoFrameAfterQuit)
{
    const EventCase& c = GetParam();
    const Recorded run = RunRecorded(Headless(), {.events = c.events});
    EXPECT_TRUE(EndedWith(run.outcome, 0));
    EXPECT_EQ(run.calls, QuitAfter(static_cast<int>(c.polls.size()), c.polls));
}

const std::string empty = "SDL_PollEvent 0";
const std::string motion = "SDL_PollEvent 1 0x400";
const std::string key = "SDL_PollEvent 1 0x300";
const std::string button = "SDL_PollEvent 1 0x401";
const std::string window = "SDL_PollEvent 1 0x200";

INSTANTIATE_TEST_SUITE_P(
    Schedules, AppEventTest,
    testing::Values(EventCase{"QuitOnFirstPoll", "1 quit", {quitPoll}},
                    EventCase{"EmptyPollsDoNotEnd", "3 quit", {empty, empty, quitPoll}},
                    EventCase{"QuitBehindFourEvents",
                              "1 motion 5 6;1 key;1 button;1 window;1 quit",
                              {motion, key, button, window, quitPoll}},
                    EventCase{"BacklogDrainsOldestFirst",
                              "0 key;0 motion -40 5000;0 quit",
                              {key, motion, quitPoll}},
                    EventCase{"SecondQuitIsNeverTaken", "1 quit;1 quit", {quitPoll}}),
    CaseName<EventCase>);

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

class AppSignalTest : public testing::TestWithParam<int> {};

// The child starts with default handling of both signals (see process.cpp), as SDL turns
// only signals left at their default into a quit request.
TEST_P(AppSignalTest, SignalEndsLikeAClose)
{
    Launch launch = Headless();
    const Recording recording(launch, SDLSPY_PATH, {.calls = true});
    Child child(launch);
    // Signal only once frames are being presented, so SDL's handler is in place.
    const auto presenting = [&recording] {
        const Calls calls = recording.Calls();
        return std::ranges::find(calls, frame.back()) != calls.end();
    };
    const int polls = static_cast<int>(Deadline(20) * 100);  // one every 10 ms
    for (int i = 0; i < polls && !presenting(); ++i)
        usleep(10000);
    ASSERT_TRUE(presenting());
    kill(child.Pid(), GetParam());
    const Outcome outcome = child.Wait(Deadline(30));
    EXPECT_TRUE(EndedWith(outcome, 0));
    const Calls calls = recording.Calls();
    ASSERT_GE(calls.size(), shutdownCalls.size());
    EXPECT_EQ(Calls(calls.end() - static_cast<long>(shutdownCalls.size()), calls.end()),
              shutdownCalls);
}

INSTANTIATE_TEST_SUITE_P(Signals, AppSignalTest, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Terminate" : "Interrupt");
                         });

struct FailureCase {
    const char* name;
    std::string fail;                  // "<function> <n>": the n-th call fails
    std::optional<std::string> error;  // SDL's error text for it, where not the recorder's
    std::string status;                // what a failing status call returns
    std::string line;                  // the line expected on standard output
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
    launch.stdoutToFile = toFile;
    const Recorded run =
        RunRecorded(launch,
                    {.events = "20 quit", .fail = c.fail, .error = c.error, .status = c.status});
    EXPECT_TRUE(EndedWith(run.outcome, 1, c.line));

    // Nothing follows the failed call: no clean-up, no further frame.
    const std::string failed = c.fail.substr(0, c.fail.find(' ')) + " failed";
    ASSERT_FALSE(run.calls.empty());
    EXPECT_EQ(run.calls.back(), failed);
    int presents = 0;
    for (const std::string& call : run.calls)
        presents += call == "SDL_RenderPresent renderer";
    EXPECT_EQ(presents, c.frames);
}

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
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "ToFile" : "ToPipe");
    });

// What the real SDL does on its own, with nothing failed on purpose: an unknown driver
// name, the X11 driver with no display to connect to, the dummy driver with SDL's default
// renderer, no video driver named and no display at all, and none named with an X display
// named that is not there. Classic SDL 2 has no
// accelerated renderer on the dummy driver and stops, and with no display it falls back to
// its offscreen driver quietly; SDL3 tries all its renderers, down to the software one, and
// has no such fallback.
struct RealRun {
    const char* name;
    std::string videoDriver;  // "" for none
    std::vector<std::string> unset;
    SdlOutcome classic;
    SdlOutcome overSdl3;
    // Whether SDL goes through a display's libraries: a run that draws on one, or one that
    // stops only once it has tried a display's driver (SDL3's X11 and Wayland).
    bool displayLibraries = false;
    std::vector<std::pair<std::string, std::string>> set =
        {};  // NOLINT(readability-redundant-member-init)
};

std::ostream& operator<<(std::ostream& out, const RealRun& r)
{
    return out << r.name;
}

class AppRealSdlTest : public testing::TestWithParam<RealRun> {};

TEST_P(AppRealSdlTest, StopsWithThisSdlsLineOrRunsAndClosesWithStatusZero)
{
    const RealRun& r = GetParam();
    const SdlOutcome expected = ForSdlInUse(r.classic, r.overSdl3);
    const bool stops = !expected.line.empty();
    // A run whose SDL never reached a display's libraries is held to the whole leak check.
    Launch launch = VeraduneLaunch(VERADUNE_PATH, {.videoDriver = r.videoDriver,
                                                   .displayLibraries = r.displayLibraries});
    for (const std::string& name : r.unset)
        launch.Unset(name);
    for (const auto& [name, value] : r.set)
        launch.Set(name, value);
    if (stops) {
        EXPECT_TRUE(EndedWith(RunToEnd(launch), 1, expected.line)) << SdlInUse().Name();
        return;
    }
    // The run goes on: the recorder pushes the quit event after three frames and keeps
    // what they upload and which renderer SDL made.
    const Recorded run =
        RunRecorded(launch, {.events = "3 quit", .frames = true, .renderers = true});
    EXPECT_TRUE(EndedWith(run.outcome, 0)) << SdlInUse().Name();
    EXPECT_EQ(run.renderers, expected.renderer + "\n");
    EXPECT_TRUE(UploadedTheTrajectory(run.frames, 3));
}

// The hints the program gives SDL before it starts it, with the user's environment as the
// case has it (and no Wayland display named): classic SDL 2 always the libdecor one; SDL3
// the order of drivers only where the user chose no driver, by SDL 2's name or SDL3's, and
// an X display is named, which need not answer: nothing connects to it before SDL_Init.
struct HintCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> unset;
    bool driverOrder;  // whether SDL3 is given X11 first, then Wayland
};

std::ostream& operator<<(std::ostream& out, const HintCase& c)
{
    return out << c.name;
}

class AppHintTest : public testing::TestWithParam<HintCase> {};

TEST_P(AppHintTest, GivesSdlItsHintsBeforeItStartsOnlyWhereTheUserLeftThemOpen)
{
    const HintCase& c = GetParam();
    // The user's environment may leave SDL free to try a display's libraries.
    Launch launch = VeraduneLaunch(VERADUNE_PATH, {.videoDriver = "dummy",
                                                   .renderer = Renderer::software,
                                                   .displayLibraries = true});
    for (const std::string& name : c.unset)
        launch.Unset(name);
    launch.Unset("WAYLAND_DISPLAY");
    for (const auto& [name, value] : c.set)
        launch.Set(name, value);
    const Recorded run = RunRecorded(launch, {.events = "0 quit"});
    const auto init = std::ranges::find(run.calls, "SDL_Init 0x4000");
    ASSERT_NE(init, run.calls.end()) << "SDL_Init was never called";
    Calls expected = {"SDL_Init 0x4000"};
    if (!SdlInUse().overSdl3)
        expected.insert(expected.begin(), libdecorHint);
    else if (c.driverOrder)
        expected.insert(expected.begin(), driverHint);
    EXPECT_EQ(Calls(run.calls.begin(), init + 1), expected) << SdlInUse().Name();
}

INSTANTIATE_TEST_SUITE_P(
    Environments, AppHintTest,
    testing::Values(
        HintCase{"NoDriverAndAnXDisplay", {{"DISPLAY", ":nosuch"}}, {"SDL_VIDEODRIVER"}, true},
        HintCase{"NoDriverAndAnEmptyDisplay", {{"DISPLAY", ""}}, {"SDL_VIDEODRIVER"}, false},
        HintCase{"NoDriverAndNoDisplay", {}, {"SDL_VIDEODRIVER", "DISPLAY"}, false},
        HintCase{"UsersDriverAndAnXDisplay", {{"DISPLAY", ":nosuch"}}, {}, false},
        HintCase{"UsersDriverBySdl3sNameAndAnXDisplay",
                 {{"DISPLAY", ":nosuch"}, {"SDL_VIDEO_DRIVER", "dummy"}},
                 {"SDL_VIDEODRIVER"},
                 false}),
    CaseName<HintCase>);

INSTANTIATE_TEST_SUITE_P(
    Drivers, AppRealSdlTest,
    testing::Values(
        RealRun{"UnknownVideoDriver",
                "nosuch",
                {},
                Stops("Error in CSDL::Init : nosuch not available\n"),
                Stops("Error in CSDL::Init : nosuch not available\n")},
        RealRun{"X11WithoutDisplay",
                "x11",
                {"DISPLAY"},
                Stops("Error in CSDL::Init : x11 not available\n"),
                Stops("Error in CSDL::Init : x11 not available\n")},
        RealRun{"DummyWithDefaultRenderer",
                "dummy",
                {},
                Stops("Error in CSDL::CreateRenderer : Couldn't find matching render driver\n"),
                RunsOn("software")},
        RealRun{"NoDriverNoDisplay",
                "",
                {"DISPLAY", "WAYLAND_DISPLAY"},
                RunsOn("opengl"),  // on the offscreen driver, through EGL
                Stops("Error in CSDL::Init : No available video device\n"),
                true},
        // SDL3 is given X11, then Wayland, and names them when neither starts.
        RealRun{"NoDriverAndAnXDisplayThatIsNotThere",
                "",
                {"WAYLAND_DISPLAY"},
                RunsOn("opengl"),
                Stops("Error in CSDL::Init : x11,wayland not available\n"),
                true,
                {{"DISPLAY", ":nosuch"}}}),
    CaseName<RealRun>);

}  // namespace
