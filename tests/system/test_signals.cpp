// test_signals.cpp: SIGTERM and SIGINT to the real executable, headless, once it presents
// frames: each ends it as a close does.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "child_process.h"
#include "deadline.h"
#include "ended_with.h"
#include "headless_run.h"
#include "recorded_run.h"
#include "recording.h"

namespace {

class AppSignalTest : public testing::TestWithParam<int> {};

// The child starts with default handling of both signals (see Spawn, child_process.h), as
// SDL turns only signals left at their default into a quit request.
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

}  // namespace
