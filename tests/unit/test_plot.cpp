// test_plot.cpp: the trajectory's vertices and the whole frame against the test's own
// recurrence and line closed form.
#include <gtest/gtest.h>

#include <vector>

#include "picture_match.h"
#include "plot.h"
#include "program_figures.h"
#include "screen.h"

namespace {

TEST(TrajectoryTest, VerticesMatchTheIndependentRecurrence)
{
    const auto rows = TrajectoryRows();
    EXPECT_EQ(std::vector<int>(rows.begin(), rows.end()), ExpectedTrajectoryRows());
}

TEST(TrajectoryTest, KnownVertices)
{
    const auto rows = TrajectoryRows();
    EXPECT_EQ(rows[0], 359);  // 719 * 0.5 = 359.5 truncates down
    EXPECT_EQ(rows[1], 548);
    EXPECT_EQ(rows[2], 595);
    EXPECT_EQ(rows[26], 708);  // 708.9957: truncation, not rounding
    for (int n = 67; n <= 72; ++n)
        EXPECT_EQ(rows[n], 718) << "vertex " << n;
}

TEST(TrajectoryTest, RowsNeverRiseAndThirtySevenSegmentsAreFlat)
{
    const auto rows = TrajectoryRows();
    int flat = 0;
    for (int n = 0; n < trajectorySegments; ++n) {
        EXPECT_LE(rows[n], rows[n + 1]) << "segment " << n;
        flat += rows[n] == rows[n + 1];
    }
    EXPECT_EQ(flat, 37);
}

// The frame the program draws, on the real screen: opaque black, then the trajectory.
class FrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        screen.Init("test", figures::width, figures::height);
        screen.CreatePixelBuffer();
    }
    void TearDown() override { screen.Shutdown(); }
    static void DrawFrame()
    {
        screen.Clear(CColor(0, 0, 0, 255));
        DrawTrajectory(screen);
    }
    static std::vector<CColor> Buffer() { return {screen.pixels, screen.pixels + figures::pixels}; }
};

TEST_F(FrameTest, MatchesTheExpectedPicture)
{
    DrawFrame();
    EXPECT_TRUE(MatchesMask(screen.pixels, ExpectedTrajectory(), CColor(255, 255, 255, 255),
                            CColor(0, 0, 0, 255)));
}

TEST_F(FrameTest, EveryFrameIsTheSame)
{
    DrawFrame();
    const std::vector<CColor> first = Buffer();
    screen.SetPixel(100, 100, CColor(9, 9, 9, 9));  // a stray pixel the next frame clears
    DrawFrame();
    EXPECT_TRUE(Buffer() == first);
}

}  // namespace
