// test_starts.cpp: the program started over and over on each desktop, a few at a time:
// every start must show its window, and end with status 0 on SIGTERM.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "deadline.h"
#include "desktop_case.h"

namespace {

// How many starts a case makes, and how many run at once: VERADUNE_DESKTOP_STARTS and
// VERADUNE_DESKTOP_AT_ONCE, 8 and 4 unless set. A hang seen a few times in a thousand
// starts needs a count in the thousands, run by hand.
int Setting(const char* name, int byDefault)
{
    const char* value = std::getenv(name);
    const int number = value != nullptr ? std::atoi(value) : 0;
    return number > 0 ? number : byDefault;
}

using Clock = std::chrono::steady_clock;

struct Start {
    bool shown = false;  // the desktop listed a window of the program's process
    Outcome ended;       // how it ended on SIGTERM
};

// Starts count programs at once, waits for each one's window, then ends each with SIGTERM.
std::vector<Start> StartTogether(Desktop& desktop, const DesktopCase& c, int count)
{
    std::vector<std::unique_ptr<Child>> programs;
    for (int i = 0; i < count; ++i) {
        Launch launch = CaseLaunch(c);
        desktop.AddTo(launch);
        programs.push_back(std::make_unique<Child>(launch));
    }
    std::vector<Start> starts(programs.size());
    const auto shownAll = [&starts] {
        return std::all_of(starts.begin(), starts.end(), [](const Start& s) { return s.shown; });
    };
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(Deadline(30)));
    while (!shownAll() && Clock::now() < deadline) {
        for (const DesktopWindow& window : desktop.Windows()) {
            const auto of =
                std::find_if(programs.begin(), programs.end(),
                             [&window](const auto& p) { return p->Pid() == window.pid; });
            if (of != programs.end())
                starts[of - programs.begin()].shown = true;
        }
        poll(nullptr, 0, 50);
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        kill(programs[i]->Pid(), SIGTERM);
        starts[i].ended = programs[i]->Wait(Deadline(30));
    }
    return starts;
}

TEST_P(DesktopTest, EveryStartShowsItsWindow)
{
    const int starts = Setting("VERADUNE_DESKTOP_STARTS", 8);
    const int atOnce = Setting("VERADUNE_DESKTOP_AT_ONCE", 4);
    int hung = 0;
    std::ostringstream failures;
    for (int started = 0; started < starts; started += atOnce) {
        const std::vector<Start> batch =
            StartTogether(*desktop, GetParam(), std::min(atOnce, starts - started));
        for (std::size_t i = 0; i < batch.size(); ++i) {
            hung += batch[i].shown ? 0 : 1;
            if (!batch[i].shown || !EndedWith(batch[i].ended, 0))
                failures << "\n  start " << started + i + 1 << ": "
                         << (batch[i].shown ? "showed its window" : "never showed a window")
                         << "; on SIGTERM: " << HowItEnded(batch[i].ended);
        }
    }
    EXPECT_EQ(hung, 0) << hung << " of " << starts << " starts never showed a window";
    EXPECT_TRUE(failures.str().empty()) << failures.str();
}

}  // namespace
