// test_real_sdl.cpp: the real executable on the real SDL's own ends, with nothing failed on
// purpose: the line that this SDL stops with, or the renderer that it runs on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "child_process.h"
#include "ended_with.h"
#include "loaded_sdl.h"
#include "program_launch.h"
#include "recorded_run.h"
#include "sdl_outcome.h"

namespace {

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
