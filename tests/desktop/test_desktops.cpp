// test_desktops.cpp: the real executable on the desktops users run, each started
// headless: the driver SDL picked, the window's title and size, its picture, and how the
// program ends when the desktop closes the window and on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include "desktop_case.h"
#include "loaded_sdl.h"

namespace {

TEST_P(DesktopTest, WindowIsTheProgramsAndTheDesktopsCloseEndsItWithStatusZero)
{
    WindowRun run(*desktop, CaseLaunch(GetParam()));
    ASSERT_TRUE(run.HasWindow());
    const DesktopWindow window = desktop->Find(run.Id());
    EXPECT_EQ(window.x11 != 0, x11) << SdlInUse().Name() << ": the window should be "
                                    << (x11 ? "an X11" : "a Wayland") << " one";
    EXPECT_EQ(window.pid, run.Pid());
    EXPECT_EQ(desktop->Windows().size(), 1u);
    EXPECT_TRUE(IsTheProgramsWindow(window.info));
    const std::string noPicture = GetParam().desktop->PictureProblem(window);
    if (noPicture.empty()) {
        EXPECT_TRUE(run.ShowsTheTrajectory(Colours::exact));
    }
    EXPECT_TRUE(EndedWith(run.Close(), 0));
    if (!noPicture.empty())
        GTEST_SKIP() << "the window's picture was not checked: " << noPicture;
}

TEST_P(DesktopTest, SigtermEndsTheProgramWithStatusZero)
{
    WindowRun run(*desktop, CaseLaunch(GetParam()));
    ASSERT_TRUE(run.HasWindow());
    kill(run.Pid(), SIGTERM);
    EXPECT_TRUE(EndedWith(run.Wait(), 0));
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopTest, testing::ValuesIn(DesktopCases()), CaseName);

}  // namespace
