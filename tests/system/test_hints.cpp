// test_hints.cpp: the real executable, headless, and the hints that it gives SDL before
// SDL_Init, as the user's environment leaves them open.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "loaded_sdl.h"
#include "program_launch.h"
#include "recorded_run.h"

namespace {

// SDL3 under sdl2-compat, where the user has chosen no driver and an X display is named, is
// asked to try X11 before Wayland (the runs here name the dummy driver, so it gets neither).
const std::string driverHint = "SDL_SetHint SDL_VIDEODRIVER x11,wayland";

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

}  // namespace
