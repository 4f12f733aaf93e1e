// test_x11.cpp: the real executable in a real window on a private Xvfb server.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <memory>

#include "program_figures.h"
#include "program_launch.h"
#include "window_run.h"
#include "xserver.h"

#include <X11/Xutil.h>

namespace {

class X11Test : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Ok()) << server.Problem();
        run = std::make_unique<WindowRun>(server,
                                          VeraduneLaunch(VERADUNE_PATH, {.videoDriver = "x11"}));
        ASSERT_TRUE(run->HasWindow());
    }

    XServer server;
    std::unique_ptr<WindowRun> run;
};

TEST_F(X11Test, WindowIsTitledAndFixedAt721By720)
{
    EXPECT_TRUE(IsTheProgramsWindow(run->Describe()));

    // Not resizable: the size hints pin the minimum and maximum to the window's size.
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(server.Connection(), run->Id(), &hints, &supplied), 0);
    EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
    EXPECT_EQ(hints.min_width, figures::width);
    EXPECT_EQ(hints.max_width, figures::width);
    EXPECT_EQ(hints.min_height, figures::height);
    EXPECT_EQ(hints.max_height, figures::height);
    EXPECT_TRUE(EndedWith(run->Close(), 0));
}

TEST_F(X11Test, CloseButtonRequestEndsWithStatusZero)
{
    EXPECT_TRUE(EndedWith(run->Close(), 0));
}

TEST_F(X11Test, ScreenshotEqualsTheExpectedPicture)
{
    EXPECT_TRUE(run->ShowsTheTrajectory());
    EXPECT_TRUE(EndedWith(run->Close(), 0));
}

}  // namespace
