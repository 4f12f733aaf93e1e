// test_events.cpp: the real executable, headless, taking the events that the recorder
// pushes: one a frame, and no frame after the quit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.h"
#include "ended_with.h"
#include "headless_run.h"
#include "recorded_run.h"

namespace {

// Feeds the program a schedule of events and compares its whole call log with the one QuitAfter
// builds from the expected polls. The number of polls is also the number of frames, so a frame
// that took two events, or one drawn after the quit, would make the logs differ.
struct EventCase {
    const char* name;
    std::string events;
    Calls polls;  // what each frame's poll takes, the last one the quit
};

std::ostream& operator<<(std::ostream& out, const EventCase& c)
{
    return out << c.name << " [" << c.events << "]";
}

class AppEventTest : public testing::TestWithParam<EventCase> {};

TEST_P(AppEventTest, OneEventPerFrameAndNoFrameAfterQuit)
{
    const EventCase& c = GetParam();
    // The schedule is a list split by semicolons, each entry a number and then the event.
    const Recorded run = RunRecorded(Headless(), {.events = c.events});
    EXPECT_TRUE(EndedWith(run.outcome, 0));
    EXPECT_EQ(run.calls, QuitAfter(static_cast<int>(c.polls.size()), c.polls));
}

// Each string is a log line for a poll that returned 1, followed by the type of the event it took.
const std::string motion = "SDL_PollEvent 1 0x400";
const std::string key = "SDL_PollEvent 1 0x300";
const std::string button = "SDL_PollEvent 1 0x401";
const std::string window = "SDL_PollEvent 1 0x200";

// Four events ahead of the quit make five frames, one poll each. With two quits waiting, a single
// poll is expected, so the second stays in the queue.
INSTANTIATE_TEST_SUITE_P(
    Schedules, AppEventTest,
    testing::Values(EventCase{"QuitOnFirstPoll", "1 quit", {quitPoll}},
                    EventCase{"EmptyPollsDoNotEnd", "3 quit", {empty, empty, quitPoll}},
                    EventCase{"QuitBehindFourEvents",
                              "1 motion 5 6;1 key;1 button;1 window;1 quit",
                              {motion, key, button, window, quitPoll}},
                    EventCase{"BacklogDrainsOldestFirst",
                              "0 key;0 motion -40 5000;0 quit",
                              {key, motion, quitPoll}},
                    EventCase{"SecondQuitIsNeverTaken", "1 quit;1 quit", {quitPoll}}),
    CaseName<EventCase>);

}  // namespace
