// test_wayland.cpp: the real executable on SDL's native Wayland driver, in a window on a
// private headless weston that each test starts itself.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>

#include "loaded_sdl.h"
#include "renderer_record.h"
#include "weston.h"
#include "window_run.h"

namespace {

Launch OnWayland(Renderer renderer)
{
    return VeraduneLaunch(VERADUNE_PATH, "wayland", renderer);
}

class WaylandTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(compositor.Ok()) << compositor.Problem(); }

    Weston compositor{WESTON_CONTROL_PATH};
};

TEST_F(WaylandTest, WindowIsTitledVeraduneAt721By720)
{
    WindowRun run(compositor, OnWayland(Renderer::byDefault));
    ASSERT_TRUE(run.HasWindow()) << "no window titled \"Veradune\" was mapped";
    const WindowInfo info = run.Describe();
    EXPECT_EQ(info.title, "Veradune");
    EXPECT_EQ(info.width, 721);
    EXPECT_EQ(info.height, 720);
    EXPECT_EQ(compositor.Windows().size(), 1u);
    EXPECT_TRUE(EndedWith(run.Close(), 0));
}

// SDL's default renderer is its first accelerated one, OpenGL (over EGL, on Mesa's CPU
// rasteriser here). How the run is ended: the compositor's close request (xdg_toplevel.close, what
// a close button sends), or SIGTERM, which SDL turns into a quit event.
enum class Ending { closeRequest, terminate };

struct Case {
    const char* name;
    Renderer renderer;
    const char* created;  // the renderer's name as SDL gives it
    Ending ending;
};

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

class WaylandRunTest : public WaylandTest, public testing::WithParamInterface<Case> {};

TEST_P(WaylandRunTest, WindowShowsTheExactFrameAndTheRunEndsWithStatusZero)
{
    Launch launch = OnWayland(GetParam().renderer);
    const RendererRecord record(launch, SDLSPY_PATH);
    WindowRun run(compositor, launch);
    ASSERT_TRUE(run.HasWindow()) << "no window titled \"Veradune\" was mapped";
    EXPECT_EQ(record.Names(), std::string(GetParam().created) + "\n");
    EXPECT_TRUE(run.ShowsTheTrajectory(Colours::exact));
    if (GetParam().ending == Ending::closeRequest) {
        EXPECT_TRUE(EndedWith(run.Close(), 0));
    } else {
        kill(run.Pid(), SIGTERM);
        EXPECT_TRUE(EndedWith(run.Wait(), 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, WaylandRunTest,
    testing::Values(Case{"DefaultClosed", Renderer::byDefault, "opengl", Ending::closeRequest},
                    Case{"SoftwareClosed", Renderer::software, "software", Ending::closeRequest},
                    Case{"DefaultTerminated", Renderer::byDefault, "opengl", Ending::terminate},
                    Case{"SoftwareTerminated", Renderer::software, "software", Ending::terminate}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// SDL does not fall back to another driver when the one asked for is not there; classic
// SDL 2 and SDL3 say so in the same words.
TEST(WaylandMissingTest, NoCompositorStopsWithOneInitLineAndStatusOne)
{
    Launch launch = OnWayland(Renderer::byDefault);
    launch.unset.insert(launch.unset.end(), {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DISPLAY"});
    EXPECT_TRUE(EndedWith(RunToEnd(launch), 1, "Error in CSDL::Init : wayland not available\n"))
        << SdlInUse().Name();
}

}  // namespace
