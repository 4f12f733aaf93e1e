// test_desktop_end.cpp: a desktop that a test started leaves no lock of its X display
// behind once it has ended. The compositors that start Xwayland reserve a display's
// number with a lock file in /tmp that holds their process's number; one left by a
// desktop that ran as root keeps that number from every other user, whose Xwayland then
// finds none free.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "desktop_case.h"
#include "desktops.h"
#include "ended_with.h"

namespace {

// The process that the lock file names; 0 where it holds no number or is not there.
pid_t LockHolder(const std::filesystem::path& lock)
{
    std::ifstream in(lock);
    pid_t pid = 0;
    in >> pid;
    return pid;
}

// The X displays' lock files in /tmp that name pid.
std::vector<std::string> LocksOf(pid_t pid)
{
    std::vector<std::string> locks;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", error)) {
        const std::string name = entry.path().filename();
        if (name.starts_with(".X") && name.ends_with("-lock") && LockHolder(entry.path()) == pid)
            locks.push_back(name);
    }
    return locks;
}

// The rows whose desktop starts an Xwayland of its own. (The others' X server is Xvfb,
// which picks its display itself, -displayfd, and holds it by its socket alone.)
std::vector<DesktopKind> RowsWithXwayland()
{
    std::vector<DesktopKind> rows;
    for (const DesktopKind& kind : DesktopKinds())
        if (std::ranges::find(kind.tools, "Xwayland") != kind.tools.end())
            rows.push_back(kind);
    return rows;
}

class DesktopEndTest : public testing::TestWithParam<DesktopKind> {};

TEST_P(DesktopEndTest, LeavesNoLockOfItsXDisplay)
{
    const DesktopKind& kind = GetParam();
    if (const std::string missing = kind.WhyNotHere(); !missing.empty())
        GTEST_SKIP() << missing;
    std::unique_ptr<Desktop> desktop = kind.start();
    ASSERT_TRUE(desktop->Ok()) << desktop->Problem();
    ASSERT_TRUE(desktop->OffersX11()) << kind << " offers no X display";
    Launch session;
    desktop->AddTo(session);
    // ":N", or ":N.S" with a screen.
    const std::string display = session.Changes().at("DISPLAY").value_or("");
    const std::string number = display.substr(1, display.find('.') - 1);
    const pid_t holder = LockHolder("/tmp/.X" + number + "-lock");
    ASSERT_GT(holder, 0) << "no lock file in /tmp for the desktop's display " << display;
    // Some desktops start Xwayland only when the first X client comes: the program's X11
    // window brings it up, as a user's program would.
    {
        WindowRun run(*desktop, CaseLaunch({&kind, Driver::byDefault}));
        ASSERT_TRUE(run.HasWindow());
        ASSERT_TRUE(EndedWith(run.Close(), 0));
    }

    desktop.reset();
    std::string left;
    for (const std::string& lock : LocksOf(holder))
        left += " /tmp/" + lock;
    EXPECT_TRUE(left.empty()) << kind << " ended and left" << left << ", which name its process "
                              << holder;
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopEndTest, testing::ValuesIn(RowsWithXwayland()),
                         [](const testing::TestParamInfo<DesktopKind>& info) {
                             return info.param.name;
                         });

}  // namespace
