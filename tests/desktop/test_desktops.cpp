// test_desktops.cpp: the real executable on the desktops users run, each started
// headless: the driver SDL picked, the window's title and size, its picture, and how the
// program ends when the desktop closes the window and on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include "desktop_case.h"
#include "loaded_sdl.h"

namespace {

// Debian 12's SDL 2.26 gives its Wayland window no fixed size, and sway, a tiling
// desktop, fits it to the screen's width: the window is not 721 x 720 there.
std::string KnownFault(const DesktopCase& c)
{
    const LoadedSdl& sdl = SdlInUse();
    if (c.desktop == DesktopKind::sway && c.driver == Driver::wayland && !sdl.overSdl3 &&
        sdl.major == 2 && sdl.minor == 26)
        return "SDL 2.26 sets no fixed size on its Wayland window, and sway tiles it; the "
               "window's size and picture were not checked";
    return {};
}

TEST_P(DesktopTest, WindowIsTheProgramsAndTheDesktopsCloseEndsItWithStatusZero)
{
    WindowRun run(*desktop, CaseLaunch(GetParam()));
    ASSERT_TRUE(run.HasWindow());
    const DesktopWindow window = desktop->Find(run.Id());
    EXPECT_EQ(window.x11 != 0, x11) << SdlInUse().Name() << ": the window should be "
                                    << (x11 ? "an X11" : "a Wayland") << " one";
    EXPECT_EQ(window.pid, run.Pid());
    EXPECT_EQ(desktop->Windows().size(), 1u);
    const std::string fault = KnownFault(GetParam());
    const std::string noPicture = desktop->PictureProblem(window);
    if (fault.empty()) {
        EXPECT_TRUE(IsTheProgramsWindow(window.info));
        if (noPicture.empty()) {
            EXPECT_TRUE(run.ShowsTheTrajectory(Colours::exact));
        }
    } else {
        EXPECT_EQ(window.info.title, "Veradune");
    }
    EXPECT_TRUE(EndedWith(run.Close(), 0));
    if (!fault.empty())
        GTEST_SKIP() << fault;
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
