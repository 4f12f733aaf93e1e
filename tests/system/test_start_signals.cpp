// test_start_signals.cpp: SIGINT and SIGTERM raised inside each SDL call of the real
// program's start-up, with the signal at its default, ignored from the start, or left
// alone by SDL.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "child_process.h"
#include "deadline.h"
#include "ended_with.h"
#include "headless_run.h"
#include "program_launch.h"
#include "recording.h"

namespace {

// The recorder's line for an end through exit once it has raised a signal: after the
// orderly shutdown of a run that a quit event ended.
const std::string exitLine = "exit";
// The recorder pushes a quit before this poll: the end of a run that the signal did not
// end. A quit event that the signal made comes in one of the polls before it.
constexpr int scheduledQuit = 8;

// Where in start-up a signal comes, which decides what it must do at its default:
//   held       in the first SDL_Init, which starts SDL's event subsystem, where SDL puts
//              in its handlers and waits on nothing: the signal is held until the call is
//              over, then ends the program with status 0 before any other SDL call;
//   atOnce     from then until the renderer is there: it ends the program inside the call,
//              at once, with status 0 (the call that makes the renderer included, as it
//              has not yet handed the renderer to the program);
//   quitEvent  from then on: it is a quit event, and the program ends through its normal
//              shutdown with status 0.
enum class Phase { held, atOnce, quitEvent };

// A step of start-up that the recorder watches, and when in that call the signal comes.
struct StepCase {
    const char* name;
    std::string function;  // the SDL function
    int call;              // its n-th call
    bool after;            // once SDL has returned, instead of before the call reaches it
    Phase phase;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c)
{
    return out << c.name << " [" << c.function << " " << c.call << (c.after ? " after" : " before")
               << "]";
}

struct SignalCase {
    const char* name;
    int number;
};

std::ostream& operator<<(std::ostream& out, const SignalCase& s)
{
    return out << s.name;
}

// How the program finds the signal when it starts.
enum class Handling { byDefault, ignored, noSdlHandlers };

struct ConditionCase {
    const char* name;
    Handling handling;
};

std::ostream& operator<<(std::ostream& out, const ConditionCase& c)
{
    return out << c.name;
}

// The polls in calls up to and including the first that took a quit, and whether one did.
struct FirstQuit {
    bool taken = false;
    int poll = 0;
    std::size_t line = 0;  // its index in calls
};

FirstQuit FirstQuitIn(const Calls& calls)
{
    FirstQuit quit;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].rfind("SDL_PollEvent ", 0) != 0)
            continue;
        ++quit.poll;
        if (calls[i] == quitPoll) {
            quit.taken = true;
            quit.line = i;
            return quit;
        }
    }
    return quit;
}

// Whether the run's calls end with an orderly shutdown straight after their first quit,
// taken at the scheduled poll (fromSchedule) or at one before it, which only the signal
// can have made.
testing::AssertionResult ShutDownAfterQuit(const Calls& calls, bool fromSchedule)
{
    const FirstQuit quit = FirstQuitIn(calls);
    if (!quit.taken)
        return testing::AssertionFailure() << "no poll took a quit";
    if (fromSchedule && quit.poll != scheduledQuit)
        return testing::AssertionFailure() << "the first quit came at poll " << quit.poll
                                           << ", not at the scheduled " << scheduledQuit;
    if (!fromSchedule && quit.poll >= scheduledQuit)
        return testing::AssertionFailure() << "the first quit came at poll " << quit.poll
                                           << ", the scheduled one, not one that the signal made";
    const Calls rest(calls.begin() + static_cast<long>(quit.line) + 1, calls.end());
    Calls orderly = shutdownCalls;
    orderly.push_back(exitLine);
    if (rest != orderly)
        return testing::AssertionFailure()
               << "after the quit came " << testing::PrintToString(rest);
    return testing::AssertionSuccess();
}

class AppStartSignalTest
    : public testing::TestWithParam<std::tuple<StepCase, SignalCase, ConditionCase>> {};

// The start-up's promises for SIGINT and SIGTERM (gfx/quit_signals.h, CScreen::Init):
// held from before SDL starts, they end the program with status 0 at any moment until the
// renderer is there, then are quit events again; one that was ignored when the program
// started stays ignored throughout; with SDL_NO_SIGNAL_HANDLERS set nothing is taken, and
// the signal's default action kills the process. The end at once goes through _exit in
// the handler alone: no SDL call, no exit handler and no output follow the signal.
TEST_P(AppStartSignalTest, EndsAsTheHandlingItStartedWithPromises)
{
    // Named one by one, not bound as a structure: a lambda below captures step.
    const StepCase& step = std::get<0>(GetParam());
    const SignalCase& signal = std::get<1>(GetParam());
    const ConditionCase& condition = std::get<2>(GetParam());
    Launch launch = Headless();
    const Recording recording(launch, SDLSPY_PATH,
                              {.events = std::to_string(scheduledQuit) + " quit",
                               .raise = step.function + " " + std::to_string(step.call) + " " +
                                        std::to_string(signal.number) +
                                        (step.after ? " after" : " before"),
                               .calls = true});
    if (condition.handling == Handling::noSdlHandlers)
        launch.Set("SDL_NO_SIGNAL_HANDLERS", "1");
    else
        launch.Unset("SDL_NO_SIGNAL_HANDLERS");
    if (condition.handling == Handling::ignored)
        launch.ignoredSignals = {signal.number};
    const Outcome outcome = RunToEnd(launch, Deadline(60));
    const Calls calls = recording.Calls();

    // The signal was raised once, in the step's call: after its line, or for a poll, whose
    // line comes once it returns, before or after that line.
    const std::string raised = "raise " + std::to_string(signal.number);
    const auto raise = std::ranges::find(calls, raised);
    ASSERT_NE(raise, calls.end()) << "the signal was never raised";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), raised), 1);
    const auto ofStep = [&step](const std::string& line) {
        return line.rfind(step.function + " ", 0) == 0;
    };
    const bool pollLineFollows = step.function == "SDL_PollEvent" && !step.after;
    EXPECT_EQ(std::count_if(calls.begin(), raise, ofStep), step.call - (pollLineFollows ? 1 : 0));
    if (!pollLineFollows) {
        ASSERT_NE(raise, calls.begin());
        EXPECT_TRUE(ofStep(*(raise - 1))) << "the line before the raise is " << *(raise - 1);
    }
    // A call that goes on after a raise before it records its return. An end at once
    // leaves nothing after the raise, and one held through the call only that return.
    const std::string returned = step.function + " returned";
    const Calls afterRaise(raise + 1, calls.end());
    const Calls endAtOnce = step.phase == Phase::held && !step.after ? Calls{returned} : Calls{};

    const bool atDefault = condition.handling == Handling::byDefault;
    if (condition.handling == Handling::noSdlHandlers) {
        EXPECT_TRUE(!outcome.timedOut && !outcome.exited && outcome.signal == signal.number)
            << HowItEnded(outcome) << ", not killed by signal " << signal.number;
        EXPECT_EQ(afterRaise, endAtOnce);
    } else if (atDefault && step.phase != Phase::quitEvent) {
        EXPECT_TRUE(EndedWith(outcome, 0));
        EXPECT_EQ(afterRaise, endAtOnce);
    } else {
        // The program went on, through the call, to the quit that ends it.
        EXPECT_TRUE(EndedWith(outcome, 0));
        Calls run = calls;
        if (!step.after) {
            const auto back = std::find(run.begin() + (raise - calls.begin()), run.end(), returned);
            ASSERT_NE(back, run.end()) << "the call did not return after the raise";
            run.erase(back);
        }
        EXPECT_TRUE(ShutDownAfterQuit(run, !atDefault));
    }
}

// The first SDL_Init starts the event subsystem, the second video and the timer; the
// texture is made once the screen is open, and the first poll follows the first frame.
const StepCase steps[] = {
    {"InitEventsBefore", "SDL_Init", 1, false, Phase::held},
    {"InitEventsAfter", "SDL_Init", 1, true, Phase::held},
    {"InitVideoBefore", "SDL_Init", 2, false, Phase::atOnce},
    {"InitVideoAfter", "SDL_Init", 2, true, Phase::atOnce},
    {"CreateWindowBefore", "SDL_CreateWindow", 1, false, Phase::atOnce},
    {"CreateWindowAfter", "SDL_CreateWindow", 1, true, Phase::atOnce},
    {"MinimumSizeBefore", "SDL_SetWindowMinimumSize", 1, false, Phase::atOnce},
    {"MinimumSizeAfter", "SDL_SetWindowMinimumSize", 1, true, Phase::atOnce},
    {"MaximumSizeBefore", "SDL_SetWindowMaximumSize", 1, false, Phase::atOnce},
    {"MaximumSizeAfter", "SDL_SetWindowMaximumSize", 1, true, Phase::atOnce},
    {"CreateRendererBefore", "SDL_CreateRenderer", 1, false, Phase::atOnce},
    {"CreateRendererAfter", "SDL_CreateRenderer", 1, true, Phase::atOnce},
    {"CreateTextureBefore", "SDL_CreateTexture", 1, false, Phase::quitEvent},
    {"CreateTextureAfter", "SDL_CreateTexture", 1, true, Phase::quitEvent},
    {"FirstPollBefore", "SDL_PollEvent", 1, false, Phase::quitEvent},
    {"FirstPollAfter", "SDL_PollEvent", 1, true, Phase::quitEvent},
};

INSTANTIATE_TEST_SUITE_P(
    Steps, AppStartSignalTest,
    testing::Combine(testing::ValuesIn(steps),
                     testing::Values(SignalCase{"Terminate", SIGTERM},
                                     SignalCase{"Interrupt", SIGINT}),
                     testing::Values(ConditionCase{"AtDefault", Handling::byDefault},
                                     ConditionCase{"IgnoredAtStart", Handling::ignored},
                                     ConditionCase{"NoSdlHandlers", Handling::noSdlHandlers})),
    [](const testing::TestParamInfo<std::tuple<StepCase, SignalCase, ConditionCase>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name +
               "_" + std::get<2>(info.param).name;
    });

}  // namespace
