// test_xservers.cpp: the real executable on X servers unlike the usual 24-bit Xvfb with
// OpenGL: other depths, a screen smaller than the window, and servers without GLX.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.h"
#include "loaded_sdl.h"
#include "program_launch.h"
#include "recording.h"
#include "sdl_outcome.h"
#include "window_run.h"
#include "xserver.h"

namespace {

struct ScreenCase {
    const char* name;
    XScreen screen;
    Renderer renderer;
    Colours colours;  // how closely the window's pixels can match the frame
};

std::ostream& operator<<(std::ostream& out, const ScreenCase& s)
{
    return out << s.name;
}

class XServerTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(XServerTest, WindowShowsTheFrameAndClosesWithStatusZero)
{
    XServer server(GetParam().screen);
    ASSERT_TRUE(server.Ok()) << server.Problem();
    WindowRun run(server, VeraduneLaunch(VERADUNE_PATH,
                                         {.videoDriver = "x11", .renderer = GetParam().renderer}));
    ASSERT_TRUE(run.HasWindow());
    EXPECT_TRUE(IsTheProgramsWindow(run.Describe()));
    EXPECT_TRUE(run.ShowsTheTrajectory(GetParam().colours));
    EXPECT_TRUE(EndedWith(run.Close(), 0));
}

// A 16-bit pixel holds 5 bits of red and blue and 6 of green, so the program's 8-bit
// channels are not kept exactly there, and what a screenshot shows depends on how its
// reader widens them again: black and white come back exactly from xwindow's reader, but
// xwd with ImageMagick reads black as (8, 0, 8). So at depth 16 only which pixels are lit
// is compared. Depth 30 holds 10 bits a channel, every 8-bit value exactly. The window is
// centred on the 640 x 480 screen and reaches past all four edges; it is read from the
// off-screen copy that the Composite extension keeps.
INSTANTIATE_TEST_SUITE_P(
    Screens, XServerTest,
    testing::Values(
        ScreenCase{"Depth16", {.depth = 16}, Renderer::byDefault, Colours::lit},
        ScreenCase{"Depth24", {.depth = 24}, Renderer::byDefault, Colours::exact},
        ScreenCase{"Depth30", {.depth = 30}, Renderer::byDefault, Colours::exact},
        ScreenCase{
            "Screen640x480", {.width = 640, .height = 480}, Renderer::byDefault, Colours::exact},
        ScreenCase{"NoGlxSoftwareRenderer", {.glx = false}, Renderer::software, Colours::exact}),
    CaseName<ScreenCase>);

struct MissingCase {
    const char* name;
    XScreen screen;
    Renderer renderer;
    SdlOutcome classic;
    SdlOutcome overSdl3;
};

std::ostream& operator<<(std::ostream& out, const MissingCase& c)
{
    return out << c.name;
}

class RendererMissingTest : public testing::TestWithParam<MissingCase> {};

// Without GLX, or at depth 8, classic SDL 2 has no accelerated renderer for the window and
// the program stops. Without GLX the software renderer is left, which the program gets
// when SDL_RENDER_DRIVER names it (above); at depth 8 SDL 2 cannot present even that one.
// SDL3 tries every renderer it has in turn, down to the software one, and so runs without
// GLX: on Vulkan first if the machine has a Vulkan driver (Mesa's lavapipe would do), so
// the case is pinned to a machine without one by giving the Vulkan loader no driver to
// load. SDL3 refuses an 8-bit (palettized) screen at initialisation.
TEST_P(RendererMissingTest, StopsWithThisSdlsLineOrRunsOnItsRenderer)
{
    const MissingCase& c = GetParam();
    const SdlOutcome expected = ForSdlInUse(c.classic, c.overSdl3);
    XServer server(c.screen);
    ASSERT_TRUE(server.Ok()) << server.Problem();
    Launch launch = VeraduneLaunch(VERADUNE_PATH, {.videoDriver = "x11", .renderer = c.renderer});
    launch.Set("VK_DRIVER_FILES", "/nonexistent/no-vulkan-driver.json");
    if (!expected.line.empty()) {
        server.AddTo(launch);
        EXPECT_TRUE(EndedWith(RunToEnd(launch), 1, expected.line)) << SdlInUse().Name();
        return;
    }
    const Recording recording(launch, SDLSPY_PATH, {.renderers = true});
    WindowRun run(server, launch);
    ASSERT_TRUE(run.HasWindow());
    EXPECT_EQ(recording.Renderers(), expected.renderer + "\n") << SdlInUse().Name();
    EXPECT_TRUE(run.ShowsTheTrajectory(Colours::exact));
    EXPECT_TRUE(EndedWith(run.Close(), 0));
}

const std::string noRenderer =
    "Error in CSDL::CreateRenderer : Couldn't find matching render driver\n";
const std::string palettized =
    "Error in CSDL::Init : Palettized video modes are no longer supported\n";

INSTANTIATE_TEST_SUITE_P(Screens, RendererMissingTest,
                         testing::Values(MissingCase{"NoGlx",
                                                     {.glx = false},
                                                     Renderer::byDefault,
                                                     Stops(noRenderer),
                                                     RunsOn("software")},
                                         MissingCase{"Depth8",
                                                     {.depth = 8},
                                                     Renderer::byDefault,
                                                     Stops(noRenderer),
                                                     Stops(palettized)},
                                         MissingCase{"Depth8Software",
                                                     {.depth = 8},
                                                     Renderer::software,
                                                     Stops(noRenderer),
                                                     Stops(palettized)}),
                         CaseName<MissingCase>);

}  // namespace
