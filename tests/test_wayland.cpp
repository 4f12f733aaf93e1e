// test_wayland.cpp: the real executable on SDL's native Wayland driver, in a window on a
// private headless weston that each test starts itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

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

// Which renderer SDL made for the program, as the recorder preloaded into it saw it.
class RendererRecord {
public:
    explicit RendererRecord(Launch& launch)
    {
        char name[] = "/tmp/veradune-renderer-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        path = name;
        launch.env.emplace_back("LD_PRELOAD", SDLSPY_PATH);
        launch.env.emplace_back("SDLSPY_RENDERER", path);
        // A sanitised build objects to a library loaded before its runtime.
        for (auto& [variable, value] : launch.env)
            if (variable == "ASAN_OPTIONS")
                value += ":verify_asan_link_order=0";
    }
    ~RendererRecord() { std::remove(path.c_str()); }
    RendererRecord(const RendererRecord&) = delete;
    RendererRecord& operator=(const RendererRecord&) = delete;

    // One line a renderer created.
    std::string Names() const
    {
        const std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string path;
};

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
    const RendererRecord record(launch);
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

// SDL does not fall back to another driver when the one asked for is not there.
TEST(WaylandMissingTest, NoCompositorStopsWithOneInitLineAndStatusOne)
{
    Launch launch = OnWayland(Renderer::byDefault);
    launch.unset.insert(launch.unset.end(), {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DISPLAY"});
    const Outcome outcome = RunToEnd(launch);
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 1);
    // One line: the operation and SDL's own text, whatever its words.
    const std::string prefix = "Error in CSDL::Init : ";
    EXPECT_TRUE(outcome.out.starts_with(prefix) && outcome.out.size() > prefix.size() + 1 &&
                outcome.out.find('\n') == outcome.out.size() - 1)
        << outcome.out;
}

}  // namespace
