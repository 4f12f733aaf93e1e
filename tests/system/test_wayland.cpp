// test_wayland.cpp: the real executable on SDL's native Wayland driver, in a window on a
// private headless weston that each test starts itself.
#include <gtest/gtest.h>
#include <signal.h>

#include <poll.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "deadline.h"
#include "display_pair.h"
#include "files.h"
#include "loaded_sdl.h"
#include "program_figures.h"
#include "program_launch.h"
#include "recording.h"
#include "wayland_globals.h"
#include "weston.h"
#include "window_run.h"
#include "xserver.h"

namespace {

Launch OnWayland(Renderer renderer)
{
    return VeraduneLaunch(VERADUNE_PATH, {.videoDriver = "wayland", .renderer = renderer});
}

// Classic SDL 2 decorates its window through libdecor on a compositor that leaves that to
// its clients, as GNOME's does. SDL3 does too, but there, a few times in a thousand runs
// on a busy machine, creating the window never returns: the compositor's first configure
// has come and been acknowledged, yet SDL's main thread goes on waiting in libdecor's
// dispatch for more that never comes, while SDL's cursor thread waits in a poll of its own.
// Under SDL3 the compositor decorates, as KDE's and sway do, and SDL leaves libdecor out.
class WaylandTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(compositor.Ok()) << compositor.Problem(); }

    Weston compositor{WESTON_CONTROL_PATH, WESTON_PIXMAN,
                      ForSdlInUse(Decorations::client, Decorations::server)};
};

TEST_F(WaylandTest, WindowIsTitledVeraduneAt721By720)
{
    WindowRun run(compositor, OnWayland(Renderer::byDefault));
    ASSERT_TRUE(run.HasWindow());
    EXPECT_TRUE(IsTheProgramsWindow(run.Describe()));
    EXPECT_EQ(compositor.Windows().size(), 1u);
    EXPECT_TRUE(EndedWith(run.Close(), 0));
}

// SDL's default renderer is its first accelerated one, OpenGL (over EGL, on Mesa's CPU
// rasteriser here). How the run is ended: the compositor's close request (xdg_toplevel.close, what
// a close button sends), or SIGTERM, which SDL turns into a quit event.
enum class Ending { closeRequest, terminate };

struct RendererCase {
    const char* name;
    Renderer renderer;
    const char* created;  // the renderer's name as SDL gives it
    Ending ending;
};

std::ostream& operator<<(std::ostream& out, const RendererCase& c)
{
    return out << c.name;
}

class WaylandRunTest : public WaylandTest, public testing::WithParamInterface<RendererCase> {};

TEST_P(WaylandRunTest, WindowShowsTheExactFrameAndTheRunEndsWithStatusZero)
{
    Launch launch = OnWayland(GetParam().renderer);
    const Recording recording(launch, SDLSPY_PATH, {.renderers = true});
    WindowRun run(compositor, launch);
    ASSERT_TRUE(run.HasWindow());
    EXPECT_EQ(recording.Renderers(), std::string(GetParam().created) + "\n");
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
    testing::Values(
        RendererCase{"DefaultClosed", Renderer::byDefault, "opengl", Ending::closeRequest},
        RendererCase{"SoftwareClosed", Renderer::software, "software", Ending::closeRequest},
        RendererCase{"DefaultTerminated", Renderer::byDefault, "opengl", Ending::terminate},
        RendererCase{"SoftwareTerminated", Renderer::software, "software", Ending::terminate}),
    CaseName<RendererCase>);

// Who draws the title bar, as the compositor decides it: the client where the compositor
// has no say (SDL draws it through libdecor), the compositor, or the client again after
// the compositor has answered so through the decoration protocol, as KWin without a
// decoration theme does. Every way, the window comes, shows the exact frame and closes.
//
// And it keeps its size: it asks the compositor for a fixed one (its smallest and largest
// size both the window's own, title bar included where the client draws one), which
// tiling compositors such as sway take as the sign of a window to float at that size
// rather than to stretch into a tile. SDL asks through libdecor or through the shell
// protocol alone; libdecor can be kept out by the user's hint, as where it is not
// installed.
struct DecorationCase {
    const char* name;
    Decorations decorations;
    bool libdecorAllowed;
};

std::ostream& operator<<(std::ostream& out, const DecorationCase& c)
{
    return out << c.name;
}

class WaylandDecorationTest : public testing::TestWithParam<DecorationCase> {};

TEST_P(WaylandDecorationTest, WindowComesAtAFixedSizeShowsTheFrameAndCloses)
{
    Weston compositor{WESTON_CONTROL_PATH, WESTON_PIXMAN, GetParam().decorations};
    ASSERT_TRUE(compositor.Ok()) << compositor.Problem();
    Launch launch = OnWayland(Renderer::software);
    if (!GetParam().libdecorAllowed)
        launch.Set("SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR", "0");
    WindowRun run(compositor, launch, figures::title, Deadline(20));
    ASSERT_TRUE(run.HasWindow()) << SdlInUse().Name();
    EXPECT_TRUE(IsTheProgramsWindow(run.Describe()));
    EXPECT_TRUE(run.ShowsTheTrajectory(Colours::exact));
    const auto limits = compositor.Limits(run.Id());
    ASSERT_TRUE(limits.has_value());
    // Where the compositor draws the title bar, the client draws none: its window is the
    // content alone.
    if (GetParam().decorations == Decorations::server) {
        EXPECT_EQ(limits->width, figures::width);
        EXPECT_EQ(limits->height, figures::height);
    } else {
        EXPECT_GE(limits->width, figures::width);
        EXPECT_GE(limits->height, figures::height);
    }
    EXPECT_EQ(limits->minWidth, limits->width);
    EXPECT_EQ(limits->minHeight, limits->height);
    EXPECT_EQ(limits->maxWidth, limits->width);
    EXPECT_EQ(limits->maxHeight, limits->height);
    EXPECT_TRUE(EndedWith(run.Close(), 0));
}

INSTANTIATE_TEST_SUITE_P(
    Decorations, WaylandDecorationTest,
    testing::Values(DecorationCase{"ByTheClient", Decorations::client, true},
                    DecorationCase{"ByTheCompositor", Decorations::server, true},
                    DecorationCase{"ByTheCompositorWithoutLibdecor", Decorations::server, false},
                    DecorationCase{"ByTheClientAsTheCompositorAnswers", Decorations::clientAnswered,
                                   true}),
    CaseName<DecorationCase>);

// A compositor that does not answer keeps SDL waiting before any event can be polled:
// inside SDL_Init where the whole compositor hangs, inside SDL_CreateWindow where it
// never configures the window. SIGTERM and SIGINT still end the program at once, with
// status 0.
enum class Stall { frozenCompositor, silentShell };

struct StallCase {
    const char* name;
    Stall stall;
    int signal;
};

std::ostream& operator<<(std::ostream& out, const StallCase& c)
{
    return out << c.name;
}

class WaylandUnansweredTest : public testing::TestWithParam<StallCase> {};

TEST_P(WaylandUnansweredTest, SignalWhileSdlWaitsEndsWithStatusZero)
{
    const bool silent = GetParam().stall == Stall::silentShell;
    Weston compositor{WESTON_CONTROL_PATH, WESTON_PIXMAN, Decorations::client,
                      silent ? Shell::silent : Shell::answers};
    ASSERT_TRUE(compositor.Ok()) << compositor.Problem();
    Launch launch = OnWayland(Renderer::software);
    compositor.AddTo(launch);
    // The recorder logs each SDL call as it begins: the video subsystem's start is the
    // program's second SDL_Init.
    const Recording recording(launch, SDLSPY_PATH, {.calls = true});
    const auto waiting = [&] {
        if (silent)
            return compositor.Waiting() > 0;
        const std::vector<std::string> calls = recording.Calls();
        return std::ranges::find(calls, "SDL_Init 0x21") != calls.end();
    };
    if (!silent)
        compositor.Freeze();
    Child program(launch);
    // Waiting for the compositor: in SDL_Init once it has begun, or in SDL_CreateWindow
    // once the silent shell holds the window.
    const int polls = static_cast<int>(Deadline(20) * 100);  // one every 10 ms
    for (int i = 0; i < polls && !waiting(); ++i)
        poll(nullptr, 0, 10);
    ASSERT_TRUE(waiting());
    kill(program.Pid(), GetParam().signal);
    EXPECT_TRUE(EndedWith(program.Wait(Deadline(10)), 0)) << SdlInUse().Name();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, WaylandUnansweredTest,
    testing::Values(StallCase{"TerminatedInInit", Stall::frozenCompositor, SIGTERM},
                    StallCase{"InterruptedInInit", Stall::frozenCompositor, SIGINT},
                    StallCase{"TerminatedInCreateWindow", Stall::silentShell, SIGTERM},
                    StallCase{"InterruptedInCreateWindow", Stall::silentShell, SIGINT}),
    CaseName<StallCase>);

// SDL does not fall back to another driver when the one asked for is not there; classic
// SDL 2 and SDL3 say so in the same words.
TEST(WaylandMissingTest, NoCompositorStopsWithOneInitLineAndStatusOne)
{
    Launch launch = OnWayland(Renderer::byDefault);
    for (const char* variable : {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DISPLAY"})
        launch.Unset(variable);
    EXPECT_TRUE(EndedWith(RunToEnd(launch), 1, "Error in CSDL::Init : wayland not available\n"))
        << SdlInUse().Name();
}

// A session with both displays, and the driver as the user names it: not at all, by SDL 2's
// variable, or by SDL3's, which only SDL3 reads. With no driver named, classic SDL 2 tries
// X11 before Wayland by itself; SDL3 would try Wayland first on a compositor that offers
// the fifo protocol, and the program has it try X11 first too. A driver the user names
// wins on either SDL.
struct SessionCase {
    const char* name;
    const char* variable;  // the user's variable naming the driver, or null
    const char* value;
    bool classicOnX11;   // where the window opens under classic SDL 2
    bool overSdl3OnX11;  // and under SDL3
};

std::ostream& operator<<(std::ostream& out, const SessionCase& c)
{
    return out << c.name;
}

class WaylandSessionTest : public WaylandTest, public testing::WithParamInterface<SessionCase> {};

TEST_P(WaylandSessionTest, WindowOpensOnTheDisplayOfTheDriverAndCloses)
{
    const SessionCase& c = GetParam();
    XServer x11;
    ASSERT_TRUE(x11.Ok()) << x11.Problem();
    const auto globals = WaylandGlobals(compositor.Socket());
    if (!globals)
        FAIL() << "the compositor's registry could not be read";
    const bool fifo = globals->contains("wp_fifo_manager_v1");
    const LoadedSdl& sdl = SdlInUse();
    const bool onX11 = ForSdlInUse(c.classicOnX11, c.overSdl3OnX11);
    DisplayPair session(x11, compositor);
    Launch launch = VeraduneLaunch(VERADUNE_PATH);
    launch.Unset("SDL_VIDEO_DRIVER");
    if (c.variable != nullptr)
        launch.Set(c.variable, c.value);
    WindowRun run(session, launch);
    ASSERT_TRUE(run.HasWindow());
    EXPECT_EQ(session.Holder(), onX11 ? static_cast<const DisplayServer*>(&x11)
                                      : static_cast<const DisplayServer*>(&compositor))
        << sdl.Name() << ", a compositor " << (fifo ? "with" : "without")
        << " the fifo protocol: the window should be on " << (onX11 ? "X11" : "Wayland");
    EXPECT_EQ(compositor.Windows().size(), onX11 ? 0u : 1u);
    EXPECT_TRUE(run.ShowsTheTrajectory(Colours::exact));
    EXPECT_TRUE(EndedWith(run.Close(), 0));
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, WaylandSessionTest,
    testing::Values(SessionCase{"NoDriverNamed", nullptr, nullptr, true, true},
                    SessionCase{"WaylandBySdl2sName", "SDL_VIDEODRIVER", "wayland", false, false},
                    SessionCase{"WaylandBySdl3sName", "SDL_VIDEO_DRIVER", "wayland", true, false}),
    CaseName<SessionCase>);

}  // namespace
