// test_x11.cpp: the real executable in a real window on a private Xvfb server.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <memory>

#include "process.h"
#include "window_picture.h"
#include "xserver.h"
#include "xwindow.h"

#include <X11/Xutil.h>

namespace {

// On X11, SDL loads D-Bus and Mesa's OpenGL libraries at start-up and unloads them in
// SDL_Quit; the little they keep is reported at exit from code no longer mapped, with no
// name that a suppression could match. Leak checking stays on everywhere else (the
// dummy-driver runs and this test process); valgrind checks the X11 run with named
// suppressions instead.
const char* const leaksInLibraries = "detect_leaks=0";

class X11Test : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Ok()) << server.Problem();
        Launch launch;
        launch.args = {VERADUNE_PATH};
        // SDL's default renderer for this display: OpenGL on Mesa's CPU rasteriser.
        launch.env = {{"DISPLAY", server.Name()},
                      {"SDL_VIDEODRIVER", "x11"},
                      {"ASAN_OPTIONS", AsanOptionsWith(leaksInLibraries)}};
        launch.unset = {"SDL_RENDER_DRIVER"};
        program = std::make_unique<Child>(launch);
        window = xwindow::WaitForDrawnWindow(server.Connection(), "Veradune", 30);
        ASSERT_NE(window, 0u) << "no window titled \"Veradune\" was drawn into";
    }

    // Closes the window as its close button would and returns how the program ended.
    Outcome Close()
    {
        xwindow::RequestClose(server.Connection(), window);
        return program->Wait(30);
    }

    XServer server;
    std::unique_ptr<Child> program;
    Window window = 0;
};

TEST_F(X11Test, WindowIsTitledAndFixedAt721By720)
{
    const xwindow::Size size = xwindow::SizeOf(server.Connection(), window);
    EXPECT_EQ(size.width, 721);
    EXPECT_EQ(size.height, 720);

    // Not resizable: the size hints pin the minimum and maximum to the window's size.
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(server.Connection(), window, &hints, &supplied), 0);
    EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
    EXPECT_EQ(hints.min_width, 721);
    EXPECT_EQ(hints.max_width, 721);
    EXPECT_EQ(hints.min_height, 720);
    EXPECT_EQ(hints.max_height, 720);
    EXPECT_EQ(Close().status, 0);
}

TEST_F(X11Test, CloseButtonRequestEndsWithStatusZero)
{
    const Outcome outcome = Close();
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
}

TEST_F(X11Test, ScreenshotEqualsTheExpectedPicture)
{
    EXPECT_TRUE(ShowsTheTrajectory(server.Connection(), window));
    EXPECT_EQ(Close().status, 0);
}

}  // namespace
