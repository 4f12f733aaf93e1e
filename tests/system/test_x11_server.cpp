// test_x11_server.cpp: the real executable on a private Xvfb server that misbehaves: the
// server going away under it, and a flood of pointer motion ahead of the close request.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "deadline.h"
#include "program_launch.h"
#include "window_run.h"
#include "xserver.h"

namespace {

struct ServerLoss {
    const char* name;  // of the renderer
    Renderer renderer;
    int signal;  // how the server ends: SIGKILL as a crash, SIGTERM as a shutdown
};

std::ostream& operator<<(std::ostream& out, const ServerLoss& c)
{
    return out << c.name << " renderer, server ended by signal " << c.signal;
}

class ServerLossTest : public testing::TestWithParam<ServerLoss> {};

// Nothing can be drawn once the display is gone, and Xlib gives the program no way to
// carry on; what matters is that it ends promptly instead of hanging. How it ends is
// Xlib's and SDL's affair, so it is reported, not prescribed.
TEST_P(ServerLossTest, ProgramEndsWithinSecondsWhenTheServerGoes)
{
    XServer server;
    ASSERT_TRUE(server.Ok()) << server.Problem();
    WindowRun run(server, VeraduneLaunch(VERADUNE_PATH,
                                         {.videoDriver = "x11", .renderer = GetParam().renderer}));
    ASSERT_TRUE(run.HasWindow());

    const TimePoint lost = Now();
    server.Stop(GetParam().signal);
    const double allowed = Deadline(10);
    const Outcome outcome = run.Wait(allowed);
    const double seconds = SecondsSince(lost);
    ASSERT_FALSE(outcome.timedOut)
        << "still running " << allowed << " s after the X server went away";
    RecordProperty("seconds", std::to_string(seconds));
    std::printf("[ ended    ] after %.3f s: %s %d, standard output \"%s\"\n", seconds,
                outcome.exited ? "exit status" : "signal",
                outcome.exited ? outcome.status : outcome.signal, outcome.out.c_str());
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerLossTest,
                         testing::Values(ServerLoss{"Software", Renderer::software, SIGKILL},
                                         ServerLoss{"Software", Renderer::software, SIGTERM},
                                         ServerLoss{"Default", Renderer::byDefault, SIGKILL},
                                         ServerLoss{"Default", Renderer::byDefault, SIGTERM}),
                         [](const testing::TestParamInfo<ServerLoss>& info) {
                             return std::string(info.param.name) + (info.param.signal == SIGKILL
                                                                        ? "ServerKilled"
                                                                        : "ServerTerminated");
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
    WindowRun run(server, VeraduneLaunch(VERADUNE_PATH,
                                         {.videoDriver = "x11", .renderer = Renderer::software}));
    ASSERT_TRUE(run.HasWindow());

    Display* display = server.Connection();
    for (int i = 0; i < moves; ++i)
        XWarpPointer(display, 0, run.Id(), 0, 0, 0, 0, 10 + i % 700, 10 + (i / 700) % 700);
    XSync(display, False);
    const TimePoint asked = Now();
    const Outcome outcome = run.Close(Deadline(120));
    const double seconds = SecondsSince(asked);
    EXPECT_TRUE(EndedWith(outcome, 0));
    RecordProperty("closeSeconds", std::to_string(seconds));
    std::printf("[ closed   ] %d pointer moves queued, close honoured after %.3f s\n", moves,
                seconds);
}

INSTANTIATE_TEST_SUITE_P(Moves, MotionStormTest, testing::Values(0, 5000),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Moves";
                         });

}  // namespace
