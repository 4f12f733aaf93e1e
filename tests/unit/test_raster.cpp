// test_raster.cpp: lines, rows, columns and rectangles on a view of a plain buffer, pixel for
// pixel, against closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <vector>

#include "picture_match.h"
#include "program_figures.h"
#include "raster.h"

namespace {

// Draws lines, rectangles, rows and columns on small in-memory canvases and compares the whole
// buffer with the picture it should hold. A typical test fills a Canvas with paper, draws in ink
// through its view, builds a PixelMask of the pixels that should be ink and passes both to
// MatchesMask, so a stray pixel fails as well as a missing one. The masks come from hand-written
// tables, from the same line drawn unclipped on a larger canvas, or from closed-form helpers such
// as LinePixels, VisibleLine, RectOutline and RectFill. Tables come first, then seeded random
// shapes, then coordinates at the ends of int's range, and last a view with no buffer.
const CColor ink(0x12, 0x34, 0x56, 0x78);  // four distinct bytes
// Shares no byte with ink, so a pixel with only some of its channels written equals neither
// colour.
const CColor paper(0x9A, 0xBC, 0xDE, 0xF0);

// A plain buffer of paper and a view of it, no SDL involved.
class Canvas {
public:
    // The cast comes before the multiplication, so the element count is worked out in size_t and
    // not in int.
    Canvas(int w, int h) : buffer(static_cast<std::size_t>(w) * h, paper), view{buffer.data(), w, h}
    {
    }
    // Row-major index with no bounds check: on an 11-wide canvas (5, 2) is element 5 + 2 * 11 =
    // 27.
    CColor At(int x, int y) const { return buffer[x + static_cast<std::size_t>(y) * view.width]; }

    // Must stay declared before view: members are initialised in declaration order, and view takes
    // buffer.data().
    std::vector<CColor> buffer;
    // Holds a bare pointer into buffer, so resizing buffer would leave it dangling, and a copied
    // Canvas would still view the pixels of the one it was copied from.
    CPixelView view;
};

// An odd, non-square size, so that swapped axes or a wrong stride show.
constexpr int width = 11;
constexpr int height = 9;

// The two end points of a line, or the two corners of a rectangle, in the order passed.
struct Corners {
    int x1, y1, x2, y2;
};

// GoogleTest picks this up to print a failing parameter; without it the report would show raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Corners& c)
{
    return out << "(" << c.x1 << ", " << c.y1 << ") and (" << c.x2 << ", " << c.y2 << ")";
}

struct LineCase {
    Corners ends;
    std::vector<Point> pixels;  // in drawing order
};

std::ostream& operator<<(std::ostream& out, const LineCase& c)
{
    // The end points are enough to find the row of the table, so the pixel list is left out.
    return out << "line " << c.ends;
}

class DrawLineTableTest : public testing::TestWithParam<LineCase> {};

TEST_P(DrawLineTableTest, DrawsExactlyTheListedPixels)
{
    const Corners& c = GetParam().ends;
    Canvas canvas(width, height);
    raster::DrawLine(canvas.view, c.x1, c.y1, c.x2, c.y2, ink);
    PixelMask expected(width, height);
    for (const Point& p : GetParam().pixels)
        expected.Set(p.x, p.y);
    EXPECT_TRUE(MatchesMask(canvas.buffer.data(), expected, ink, paper));
}

// The drawing order cannot be seen in the buffer; the closed form that the other tests
// rely on must give the listed order exactly.
TEST_P(DrawLineTableTest, ClosedFormGivesListedOrder)
{
    const Corners& c = GetParam().ends;
    EXPECT_EQ(LinePixels(c.x1, c.y1, c.x2, c.y2), GetParam().pixels);
}

// Both ends are drawn, except that a line whose ends coincide draws nothing. Exact halves round
// away from the starting end: from (0, 0) to (4, 2) the row at x = 1 is 0.5 and becomes 1, while
// from (4, 2) back to (0, 0) it becomes 0. A line and its reverse can therefore cover different
// pixels, which is why many lines are listed in both directions.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawLineTableTest,
    testing::Values(
        LineCase{{3, 3, 3, 3}, {}},
        LineCase{{1, 2, 5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        LineCase{{5, 2, 1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}}},
        LineCase{{2, 5, 2, 1}, {{2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}},
        LineCase{{4, 0, 0, 4}, {{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}},
        LineCase{{0, 0, 5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        LineCase{{5, 2, 0, 0}, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        LineCase{{0, 0, 4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        LineCase{{4, 2, 0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        LineCase{{0, 0, 2, 1}, {{0, 0}, {1, 1}, {2, 1}}},
        LineCase{{2, 1, 0, 0}, {{2, 1}, {1, 0}, {0, 0}}},
        LineCase{{0, 0, 1, 2}, {{0, 0}, {1, 1}, {1, 2}}},
        LineCase{{1, 2, 0, 0}, {{1, 2}, {0, 1}, {0, 0}}},
        LineCase{{0, 0, 4, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}}},
        LineCase{{0, 0, 3, 4}, {{0, 0}, {1, 1}, {2, 2}, {2, 3}, {3, 4}}},
        LineCase{{6, 5, 0, 2}, {{6, 5}, {5, 4}, {4, 4}, {3, 3}, {2, 3}, {1, 2}, {0, 2}}},
        LineCase{{1, 6, 3, 0}, {{1, 6}, {1, 5}, {2, 4}, {2, 3}, {2, 2}, {3, 1}, {3, 0}}},
        LineCase{{5, 2, 10, 2}, {{5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}}}));

TEST(DrawLineTest, LinesDrawnEndToEndBothDrawTheCommonPoint)
{
    Canvas canvas(width, height);
    raster::DrawLine(canvas.view, 0, 0, 5, 2, ink);
    // Puts the shared end point back to paper, so that ink found there afterwards can only come
    // from the second line.
    canvas.buffer[5 + 2 * width] = paper;
    raster::DrawLine(canvas.view, 5, 2, 10, 2, ink);
    EXPECT_EQ(canvas.At(5, 2), ink);
}

TEST(DrawLineTest, FullDiagonalOfTheWindowHasOnePixelPerColumn)
{
    // From the bottom left corner to the top right one.
    constexpr int right = figures::width - 1;
    constexpr int bottom = figures::height - 1;
    Canvas canvas(figures::width, figures::height);
    raster::DrawLine(canvas.view, 0, bottom, right, 0, ink);
    PixelMask expected(figures::width, figures::height);
    for (const Point& p : LinePixels(0, bottom, right, 0))
        expected.Set(p.x, p.y);
    // Checks the closed form itself: a line longer in x than in y has one pixel for each column it
    // spans.
    EXPECT_EQ(expected.Count(), figures::width);
    EXPECT_TRUE(MatchesMask(canvas.buffer.data(), expected, ink, paper));
    // Counts the drawn pixels straight from the buffer, so this part does not depend on LinePixels
    // being right.
    for (int x = 0; x <= right; ++x) {
        int inColumn = 0;
        for (int y = 0; y < figures::height; ++y)
            inColumn += canvas.At(x, y) == ink;
        ASSERT_EQ(inColumn, 1) << "column " << x;
    }
    EXPECT_EQ(canvas.At(0, bottom), ink);
    EXPECT_EQ(canvas.At(right, 0), ink);
}

TEST(DrawLineTest, RandomLinesInsideMatchTheClosedForm)
{
    // The fixed seed repeats the same lines on each run with a given standard library; how the
    // distributions map the numbers may differ between libraries.
    std::mt19937 random(20261222);
    constexpr int w = 97;
    constexpr int h = 61;
    // Both bounds of the distribution are inclusive, hence the - 1.
    std::uniform_int_distribution<int> column(0, w - 1);
    std::uniform_int_distribution<int> row(0, h - 1);
    for (int i = 0; i < 3000; ++i) {
        // Each declarator is evaluated fully before the next, so the four draws have a fixed
        // order.
        const int x1 = column(random), y1 = row(random), x2 = column(random), y2 = row(random);
        // A new canvas for each line, so ink from an earlier one cannot hide a missing pixel.
        Canvas canvas(w, h);
        raster::DrawLine(canvas.view, x1, y1, x2, y2, ink);
        PixelMask expected(w, h);
        for (const Point& p : LinePixels(x1, y1, x2, y2))
            expected.Set(p.x, p.y);
        ASSERT_TRUE(MatchesMask(canvas.buffer.data(), expected, ink, paper))
            << "line (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    }
}

// A small buffer is a window into a larger one on which the same line lies wholly
// inside and so is drawn without clipping.
TEST(DrawLineClipTest, CrossingLinesDrawWhatTheUnclippedLineDrawsInside)
{
    constexpr int w = 23;
    constexpr int h = 17;
    constexpr int margin = 2;  // sizes of the window around the buffer on each side
    // Two window widths on either side of the buffer plus the buffer itself: 23 * 5 = 115 columns
    // and 17 * 5 = 85 rows.
    const int bigWidth = w * (2 * margin + 1);
    const int bigHeight = h * (2 * margin + 1);
    std::mt19937 random(7);
    // Columns run from -46 to 68; shifted by margin * w = 46 they become 0 to 114, exactly the
    // columns of the big canvas, so no line needs clipping there.
    std::uniform_int_distribution<int> column(-margin * w, (margin + 1) * w - 1);
    std::uniform_int_distribution<int> row(-margin * h, (margin + 1) * h - 1);
    for (int i = 0; i < 3000; ++i) {
        const int x1 = column(random), y1 = row(random), x2 = column(random), y2 = row(random);
        Canvas small(w, h);
        raster::DrawLine(small.view, x1, y1, x2, y2, ink);
        // The const covers the vector and the view, not the pixels behind the view's pointer, so
        // the line can still be drawn.
        const Canvas big(bigWidth, bigHeight);
        raster::DrawLine(big.view, x1 + margin * w, y1 + margin * h, x2 + margin * w,
                         y2 + margin * h, ink);
        // Cuts the middle window out of the big canvas, moved back to the small buffer's
        // coordinates.
        PixelMask expected(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (big.At(x + margin * w, y + margin * h) == ink)
                    expected.Set(x, y);
        ASSERT_TRUE(MatchesMask(small.buffer.data(), expected, ink, paper))
            << "line (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
        // The same picture is also held against VisibleLine, which ties the closed form to the
        // unclipped drawing.
        ASSERT_TRUE(
            MatchesMask(small.buffer.data(), VisibleLine(x1, y1, x2, y2, w, h), ink, paper));
    }
}

class DrawLineExtremeTest : public testing::TestWithParam<Corners> {};

TEST_P(DrawLineExtremeTest, DrawsTheInBufferPixelsOfTheClosedForm)
{
    const Corners& c = GetParam();
    Canvas canvas(width, height);
    raster::DrawLine(canvas.view, c.x1, c.y1, c.x2, c.y2, ink);
    EXPECT_TRUE(MatchesMask(canvas.buffer.data(),
                            VisibleLine(c.x1, c.y1, c.x2, c.y2, width, height), ink, paper));
}

// From INT_MIN to INT_MAX is a distance of 4294967295, which does not fit in an int. The nearly
// flat line from row 3 to row 5 is halfway along when it reaches the buffer, so it must show as
// row 4 in every column. On the anti-diagonal x + y is -1 throughout, so one coordinate is
// negative at each pixel and nothing may be drawn.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawLineExtremeTest,
    testing::Values(Corners{INT_MIN, INT_MIN, INT_MAX, INT_MAX},  // through (0, 0) at 45 degrees
                    Corners{INT_MAX, INT_MAX, INT_MIN, INT_MIN},
                    Corners{INT_MIN, 3, INT_MAX, 5},  // nearly flat across the buffer
                    Corners{INT_MAX, 8, INT_MIN, 0},
                    Corners{-5, INT_MIN, 7, INT_MAX},  // nearly vertical across it
                    Corners{4, INT_MAX, 4, INT_MIN},
                    Corners{INT_MIN, INT_MAX, INT_MAX,
                            INT_MIN},                 // anti-diagonal, misses the buffer
                    Corners{INT_MIN, 4, 5, 4},        // ends inside
                    Corners{6, 2, INT_MAX, INT_MIN},  // starts inside
                    Corners{INT_MIN, INT_MIN, INT_MIN, INT_MIN},  // a point far away
                    Corners{INT_MAX, 0, INT_MAX - 5, 3},          // wholly to the right
                    Corners{-3, -1, 13, 11},                      // corner to corner, a little out
                    Corners{-2147483000, -2147482000, 2147483000, 2147483600}));

TEST(DrawLineClipTest, LinesAcrossTheWholeIntRangeMatchTheClosedForm)
{
    // Each would take four thousand million steps if walked in full.
    for (int i = 0; i < 100; ++i) {
        Canvas canvas(width, height);
        raster::DrawLine(canvas.view, INT_MIN, INT_MIN + 7 * i, INT_MAX, INT_MAX - 5 * i, ink);
        ASSERT_TRUE(MatchesMask(canvas.buffer.data(),
                                VisibleLine(INT_MIN, INT_MIN + 7 * i, INT_MAX, INT_MAX - 5 * i,
                                            width, height),
                                ink, paper))
            << i;
    }
}

// Both ends are included; the result is empty when xFirst is greater than xLast.
std::vector<Point> Row(int y, int xFirst, int xLast)
{
    std::vector<Point> points;
    for (int x = xFirst; x <= xLast; ++x)
        points.push_back({x, y});
    return points;
}

std::vector<Point> Column(int x, int yFirst, int yLast)
{
    std::vector<Point> points;
    for (int y = yFirst; y <= yLast; ++y)
        points.push_back({x, y});
    return points;
}

// Taking whole vectors lets a braced list of single points stand beside Row and Column results in
// the table.
std::vector<Point> Join(std::initializer_list<std::vector<Point>> parts)
{
    std::vector<Point> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The two shapes read the same corners differently: the outline includes x2 and y2, while the fill
// stops one short of them. For corners (1, 1) and (4, 3) the outline reaches column 4 and row 3,
// but the fill covers columns 1 to 3 of rows 1 and 2.
struct RectCase {
    Corners box;
    std::vector<Point> outline;  // what DrawRect covers
    std::vector<Point> fill;     // what FillRect covers
};

std::ostream& operator<<(std::ostream& out, const RectCase& c)
{
    return out << c.box;
}

class RectTableTest : public testing::TestWithParam<RectCase> {};

// The mask has the size of the table tests' canvases, so it only suits a canvas of width by
// height.
PixelMask PixelMaskOf(const std::vector<Point>& points)
{
    PixelMask mask(width, height);
    for (const Point& p : points)
        mask.Set(p.x, p.y);
    return mask;
}

TEST_P(RectTableTest, DrawRectCoversTheListedOutline)
{
    const RectCase& c = GetParam();
    Canvas canvas(width, height);
    raster::DrawRect(canvas.view, c.box.x1, c.box.y1, c.box.x2, c.box.y2, ink);
    EXPECT_TRUE(MatchesMask(canvas.buffer.data(), PixelMaskOf(c.outline), ink, paper));
}

TEST_P(RectTableTest, FillRectCoversTheListedBox)
{
    const RectCase& c = GetParam();
    Canvas canvas(width, height);
    raster::FillRect(canvas.view, c.box.x1, c.box.y1, c.box.x2, c.box.y2, ink);
    EXPECT_TRUE(MatchesMask(canvas.buffer.data(), PixelMaskOf(c.fill), ink, paper));
}

// Corners are not sorted. The outline is rows y1 and y2 from x1 to x2, plus columns x1 and x2 from
// y1 + 1 to y2 - 1, and a run whose first end exceeds its last is empty. With (4, 1) and (1, 4)
// both rows vanish and the columns keep rows 2 and 3; with (1, 4) and (4, 1) only the rows remain.
// The fill is empty as soon as either axis is reversed or has no extent.
INSTANTIATE_TEST_SUITE_P(
    Table, RectTableTest,
    testing::Values(RectCase{{1, 1, 4, 3},
                             Join({Row(1, 1, 4), Row(3, 1, 4), {{1, 2}, {4, 2}}}),
                             Join({Row(1, 1, 3), Row(2, 1, 3)})},
                    RectCase{{4, 1, 1, 4}, {{4, 2}, {1, 2}, {4, 3}, {1, 3}}, {}},
                    RectCase{{1, 4, 4, 1}, Join({Row(4, 1, 4), Row(1, 1, 4)}), {}},
                    RectCase{{4, 4, 1, 1}, {}, {}}, RectCase{{2, 1, 2, 4}, Column(2, 1, 4), {}},
                    RectCase{{1, 2, 4, 2}, Row(2, 1, 4), {}}, RectCase{{2, 2, 2, 2}, {{2, 2}}, {}},
                    RectCase{{1, 1, 4, 2}, Join({Row(1, 1, 4), Row(2, 1, 4)}), Row(1, 1, 3)},
                    RectCase{{2, 2, 3, 3}, {{2, 2}, {3, 2}, {2, 3}, {3, 3}}, {{2, 2}}},
                    RectCase{{4, 1, 1, 2}, {}, {}}));

TEST(RectTest, FillOneBeyondTheCornersCoversTheOutlinedBox)
{
    std::mt19937 random(3);
    // Stops at width - 2 so that x2 + 1 below is still a column of the canvas.
    std::uniform_int_distribution<int> column(0, width - 2);
    std::uniform_int_distribution<int> row(0, height - 2);
    for (int i = 0; i < 500; ++i) {
        int x1 = column(random), y1 = row(random), x2 = column(random), y2 = row(random);
        // Sorting is needed because reversed corners give an empty fill and at most part of an
        // outline.
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
        Canvas outline(width, height);
        raster::DrawRect(outline.view, x1, y1, x2, y2, ink);
        Canvas fill(width, height);
        // The + 1 turns the outline's inclusive corner into the fill's exclusive one: columns 2 to
        // 5 need an x2 of 6.
        raster::FillRect(fill.view, x1, y1, x2 + 1, y2 + 1, ink);
        PixelMask box(width, height);
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                box.Set(x, y);
        ASSERT_TRUE(MatchesMask(fill.buffer.data(), box, ink, paper)) << Corners{x1, y1, x2, y2};
        ASSERT_TRUE(MatchesMask(outline.buffer.data(), RectOutline(x1, y1, x2, y2, width, height),
                                ink, paper))
            << Corners{x1, y1, x2, y2};
    }
}

// Corners anywhere, in any order, crossing the border or far beyond it.
TEST(RectTest, CrossingAndExtremeBoxesCoverTheirInBufferPixels)
{
    // Besides boxes far out of range, this holds some that just touch or just miss the border. The
    // last one starts on the bottom row: its outline covers columns 0 to 10 there, its fill only 0
    // to 9.
    std::vector<Corners> boxes = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {INT_MIN, 2, INT_MAX, 4},
        {3, INT_MIN, 5, INT_MAX},
        {INT_MIN, INT_MAX - 1, INT_MAX, INT_MAX},
        {-3, -3, 4, 5},
        {5, 4, 40, 30},
        {-10, -10, -1, -1},
        {width, 0, width + 3, height},
        {0, height - 1, width - 1, INT_MAX},
    };
    std::mt19937 random(11);
    std::uniform_int_distribution<int> column(-2 * width, 3 * width);
    std::uniform_int_distribution<int> row(-2 * height, 3 * height);
    // A braced list is evaluated from left to right, so the draws keep a fixed order here too.
    for (int i = 0; i < 1000; ++i)
        boxes.push_back({column(random), row(random), column(random), row(random)});
    for (const Corners& b : boxes) {
        Canvas outline(width, height);
        raster::DrawRect(outline.view, b.x1, b.y1, b.x2, b.y2, ink);
        ASSERT_TRUE(MatchesMask(outline.buffer.data(),
                                RectOutline(b.x1, b.y1, b.x2, b.y2, width, height), ink, paper))
            << "DrawRect " << b;
        Canvas fill(width, height);
        raster::FillRect(fill.view, b.x1, b.y1, b.x2, b.y2, ink);
        ASSERT_TRUE(MatchesMask(fill.buffer.data(), RectFill(b.x1, b.y1, b.x2, b.y2, width, height),
                                ink, paper))
            << "FillRect " << b;
    }
}

// Inclusive runs of any length and position, 64-bit ends beyond int's range included.
TEST(RunTest, RowsAndColumnsCoverTheirInBufferPixels)
{
    // 2147483652, a value that would change if it were narrowed to int.
    const std::int64_t far = std::int64_t{INT_MAX} + 5;
    std::vector<std::int64_t> ends = {-far, -1, 0, 1, width - 1, width, height - 1, height, far};
    for (int i = -2; i <= width + 2; i += 3)
        ends.push_back(i);
    // Tries every combination of position, first and last, including runs with first greater than
    // last, which must draw nothing.
    for (const std::int64_t at : ends)
        for (const std::int64_t first : ends)
            for (const std::int64_t last : ends) {
                PixelMask row(width, height);
                PixelMask column(width, height);
                // Clamping to -1 and width keeps the loop short when an end is billions away, yet
                // still steps one index past each border. As width exceeds height, the same range
                // also spans every row for the column mask. Set has to leave out points that lie
                // outside the mask.
                for (std::int64_t i = std::max<std::int64_t>(first, -1);
                     i <= std::min<std::int64_t>(last, width); ++i) {
                    row.Set(i, at);
                    column.Set(at, i);
                }
                Canvas rows(width, height);
                raster::DrawRow(rows.view, at, first, last, ink);
                ASSERT_TRUE(MatchesMask(rows.buffer.data(), row, ink, paper))
                    << "row " << at << " from " << first << " to " << last;
                Canvas columns(width, height);
                raster::DrawColumn(columns.view, at, first, last, ink);
                ASSERT_TRUE(MatchesMask(columns.buffer.data(), column, ink, paper))
                    << "column " << at << " from " << first << " to " << last;
            }
}

void DrawOnViewWithoutBuffer()
{
    // The size is a real one, so clipping does not rule these shapes out; only the missing buffer
    // can keep them from being written.
    const CPixelView empty{nullptr, width, height};
    raster::DrawLine(empty, 0, 0, 5, 5, ink);
    // Crosses the left and right borders, so the clipped path is tried as well as the line wholly
    // inside.
    raster::DrawLine(empty, -5, 0, 50, 5, ink);
    raster::DrawRect(empty, 0, 0, 5, 5, ink);
    raster::FillRect(empty, 0, 0, 5, 5, ink);
    raster::DrawRow(empty, 1, 0, 5, ink);
    raster::DrawColumn(empty, 1, 0, 5, ink);
}

// Exit code 0 is reached only once all the drawing calls have returned.
TEST(DrawWithoutBufferTest, DrawsNothing)
{
    // Any write through the null buffer would end the child process with a signal.
    EXPECT_EXIT(
        {
            DrawOnViewWithoutBuffer();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
