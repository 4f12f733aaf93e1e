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

TEST_P(DesktopTest, EveryStartShowsItsWindow)
{
    const int starts = Setting("VERADUNE_DESKTOP_STARTS", 8);
    const int atOnce = Setting("VERADUNE_DESKTOP_AT_ONCE", 4);
    int hung = 0;
    std::ostringstream failures;
    for (int started = 0; started < starts; started += atOnce) {
        std::vector<std::unique_ptr<Child>> programs;
        for (int i = 0; i < std::min(atOnce, starts - started); ++i) {
            Launch launch = CaseLaunch(GetParam());
            desktop->AddTo(launch);
            programs.push_back(std::make_unique<Child>(launch));
        }
        // Shown once the desktop lists a window of the program's process.
        std::vector<bool> shown(programs.size(), false);
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(Deadline(30)));
        while (std::count(shown.begin(), shown.end(), false) > 0 && Clock::now() < deadline) {
            for (const DesktopWindow& window : desktop->Windows())
                for (std::size_t i = 0; i < programs.size(); ++i)
                    if (window.pid == programs[i]->Pid())
                        shown[i] = true;
            poll(nullptr, 0, 50);
        }
        for (std::size_t i = 0; i < programs.size(); ++i) {
            kill(programs[i]->Pid(), SIGTERM);
            const Outcome outcome = programs[i]->Wait(Deadline(30));
            if (!shown[i])
                ++hung;
            if (!shown[i] || !EndedWith(outcome, 0))
                failures << "\n  start " << started + i + 1 << ": "
                         << (shown[i] ? "showed its window" : "never showed a window")
                         << "; on SIGTERM: " << HowItEnded(outcome);
        }
    }
    EXPECT_EQ(hung, 0) << hung << " of " << starts << " starts never showed a window";
    EXPECT_TRUE(failures.str().empty()) << failures.str();
}

}  // namespace
