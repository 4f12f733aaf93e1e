// test_hostile.cpp: the real executable on a private Xvfb server that misbehaves: the
// server going away under it, and a flood of pointer motion ahead of the close request.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "process.h"
#include "xserver.h"
#include "xwindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// How the window is presented: SDL's default (OpenGL on Mesa's CPU rasteriser), or the
// software renderer writing straight to the X window.
struct Renderer {
    const char* name;
    bool software;
};

// veradune in a window on the server, once it draws into it.
class Running {
public:
    Running(const XServer& server, const Renderer& renderer)
    {
        Launch launch;
        launch.args = {VERADUNE_PATH};
        // As in test_x11.cpp: what the unloaded X11 libraries keep can't be told apart.
        launch.env = {{"DISPLAY", server.Name()},
                      {"SDL_VIDEODRIVER", "x11"},
                      {"ASAN_OPTIONS", AsanOptionsWith("detect_leaks=0")}};
        if (renderer.software) {
            launch.env.emplace_back("SDL_RENDER_DRIVER", "software");
            launch.env.emplace_back("SDL_FRAMEBUFFER_ACCELERATION", "0");
        } else {
            launch.unset = {"SDL_RENDER_DRIVER"};
        }
        program = std::make_unique<Child>(launch);
        window = xwindow::WaitForDrawnWindow(server.Connection(), "Veradune", 30);
    }

    std::unique_ptr<Child> program;
    Window window = 0;
};

struct ServerLoss {
    Renderer renderer;
    int signal;  // how the server ends: SIGKILL as a crash, SIGTERM as a shutdown
};

std::ostream& operator<<(std::ostream& out, const ServerLoss& c)
{
    return out << c.renderer.name << " renderer, server ended by signal " << c.signal;
}

class ServerLossTest : public testing::TestWithParam<ServerLoss> {};

// Nothing can be drawn once the display is gone, and Xlib gives the program no way to
// carry on; what matters is that it ends promptly instead of hanging. How it ends is
// Xlib's and SDL's affair, so it is reported, not prescribed.
TEST_P(ServerLossTest, ProgramEndsWithinSecondsWhenTheServerGoes)
{
    XServer server;
    ASSERT_TRUE(server.Ok()) << server.Problem();
    Running run(server, GetParam().renderer);
    ASSERT_NE(run.window, 0u) << "no window titled \"Veradune\" was drawn into";

    const Clock::time_point lost = Clock::now();
    server.Stop(GetParam().signal);
    const Outcome outcome = run.program->Wait(10);
    const double seconds = SecondsSince(lost);
    ASSERT_FALSE(outcome.timedOut) << "still running 10 s after the X server went away";
    RecordProperty("seconds", std::to_string(seconds));
    std::printf("[ ended    ] after %.3f s: %s %d, standard output \"%s\"\n", seconds,
                outcome.exited ? "exit status" : "signal",
                outcome.exited ? outcome.status : outcome.signal, outcome.out.c_str());
}

const Renderer software{"Software", true};
const Renderer byDefault{"Default", false};

INSTANTIATE_TEST_SUITE_P(
    Servers, ServerLossTest,
    testing::Values(ServerLoss{software, SIGKILL}, ServerLoss{software, SIGTERM},
                    ServerLoss{byDefault, SIGKILL}, ServerLoss{byDefault, SIGTERM}),
    [](const testing::TestParamInfo<ServerLoss>& info) {
        return std::string(info.param.renderer.name) +
               (info.param.signal == SIGKILL ? "ServerKilled" : "ServerTerminated");
    });

class MotionStormTest : public testing::TestWithParam<int> {};

// The server delivers events in the order it made them, so the close request sent after
// the pointer moves is queued behind every motion event they produced. One event is taken
// per frame, so the close waits for the whole backlog to drain; it must still be honoured
// and end the program normally. How long that takes is printed (it depends on the frame
// rate), not asserted.
TEST_P(MotionStormTest, CloseBehindMotionEventsStillEndsWithStatusZero)
{
    const int moves = GetParam();
    XServer server;
    ASSERT_TRUE(server.Ok()) << server.Problem();
    Running run(server, software);
    ASSERT_NE(run.window, 0u) << "no window titled \"Veradune\" was drawn into";

    Display* display = server.Connection();
    for (int i = 0; i < moves; ++i)
        XWarpPointer(display, 0, run.window, 0, 0, 0, 0, 10 + i % 700, 10 + (i / 700) % 700);
    XSync(display, False);
    const Clock::time_point asked = Clock::now();
    xwindow::RequestClose(display, run.window);
    const Outcome outcome = run.program->Wait(120);
    const double seconds = SecondsSince(asked);
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    RecordProperty("closeSeconds", std::to_string(seconds));
    std::printf("[ closed   ] %d pointer moves queued, close honoured after %.3f s\n", moves,
                seconds);
}

INSTANTIATE_TEST_SUITE_P(Moves, MotionStormTest, testing::Values(0, 5000),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Moves";
                         });

}  // namespace
