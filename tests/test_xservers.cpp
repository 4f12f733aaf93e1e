// test_xservers.cpp: the real executable on X servers unlike the usual 24-bit Xvfb with
// OpenGL: other depths, a screen smaller than the window, and servers without GLX.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "window_run.h"
#include "xserver.h"

namespace {

struct Server {
    const char* name;
    XScreen screen;
    Renderer renderer;
    Colours colours;  // how closely the window's pixels can match the frame
};

std::ostream& operator<<(std::ostream& out, const Server& s)
{
    return out << s.name;
}

std::string NameOf(const testing::TestParamInfo<Server>& info)
{
    return info.param.name;
}

class XServerTest : public testing::TestWithParam<Server> {};

TEST_P(XServerTest, WindowShowsTheFrameAndClosesWithStatusZero)
{
    XServer server(GetParam().screen);
    ASSERT_TRUE(server.Ok()) << server.Problem();
    WindowRun run(server, VeraduneLaunch(VERADUNE_PATH, "x11", GetParam().renderer));
    ASSERT_TRUE(run.HasWindow()) << "no window titled \"Veradune\" was drawn into";
    const WindowInfo info = run.Describe();
    EXPECT_EQ(info.width, 721);
    EXPECT_EQ(info.height, 720);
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
        Server{"Depth16", {.depth = 16}, Renderer::byDefault, Colours::lit},
        Server{"Depth24", {.depth = 24}, Renderer::byDefault, Colours::exact},
        Server{"Depth30", {.depth = 30}, Renderer::byDefault, Colours::exact},
        Server{"Screen640x480", {.width = 640, .height = 480}, Renderer::byDefault, Colours::exact},
        Server{"NoGlxSoftwareRenderer", {.glx = false}, Renderer::software, Colours::exact}),
    NameOf);

class RendererMissingTest : public testing::TestWithParam<Server> {};

// Without GLX, or at depth 8, SDL has no accelerated renderer for the window. Without GLX
// the software renderer is left, which the program gets when SDL_RENDER_DRIVER names it
// (above); at depth 8 SDL 2.26 cannot present even that one.
TEST_P(RendererMissingTest, StopsWithTheCreateRendererLine)
{
    const XServer server(GetParam().screen);
    ASSERT_TRUE(server.Ok()) << server.Problem();
    Launch launch = VeraduneLaunch(VERADUNE_PATH, "x11", GetParam().renderer);
    server.AddTo(launch);
    EXPECT_TRUE(
        EndedWith(RunToEnd(launch), 1,
                  "Error in CSDL::CreateRenderer : Couldn't find matching render driver\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RendererMissingTest,
    testing::Values(Server{"NoGlx", {.glx = false}, Renderer::byDefault, Colours::exact},
                    Server{"Depth8", {.depth = 8}, Renderer::byDefault, Colours::exact},
                    Server{"Depth8Software", {.depth = 8}, Renderer::software, Colours::exact}),
    NameOf);

}  // namespace
