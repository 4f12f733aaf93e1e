// test_x11.cpp: the real executable in a real window on a private Xvfb server.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include <cstdint>
#include <vector>

#include "closed_form.h"
#include "process.h"
#include "xserver.h"
#include "xwindow.h"

#include <X11/Xutil.h>

namespace {

class X11Test : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Ok()) << server.Problem();
        Launch launch;
        launch.args = {VERADUNE_PATH};
        // SDL's default renderer for this display: OpenGL on Mesa's CPU rasteriser.
        launch.env = {{"DISPLAY", server.Name()}, {"SDL_VIDEODRIVER", "x11"}};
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
    const PixelMask expected = ExpectedTrajectory();
    const auto matches = [&expected](const std::vector<std::uint32_t>& shown) {
        if (shown.size() != static_cast<std::size_t>(expected.width) * expected.height)
            return false;
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
                if (shown[x + y * expected.width] != (expected.At(x, y) ? 0xFFFFFFu : 0u))
                    return false;
        return true;
    };
    // The window may show nothing yet for the first moments; wait for a presented frame.
    std::vector<std::uint32_t> shown;
    for (int attempt = 0; attempt < 200; ++attempt) {
        shown = xwindow::ReadPixels(server.Connection(), window);
        if (matches(shown))
            break;
        usleep(50000);
    }
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(721 * 720));
    std::vector<CColor> picture;
    for (std::uint32_t rgb : shown)
        picture.emplace_back(static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                             static_cast<Uint8>(rgb), 255);
    EXPECT_TRUE(MatchesMask(picture.data(), expected, CColor(255, 255, 255, 255),
                            CColor(0, 0, 0, 255)));
    EXPECT_EQ(Close().status, 0);
}

}  // namespace
