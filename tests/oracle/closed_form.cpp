// closed_form.cpp: the test's own arithmetic for what should be drawn.
#include "closed_form.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "program_figures.h"

namespace {

// round(j * minor / major) with halves up, floor((2 j minor + major) / (2 major)), for
// 0 <= j, minor <= major < 2^32, major > 0. The numerator takes up to 66 bits: it is held
// as two 64-bit halves and divided bit by bit, as long division is done by hand.
std::int64_t HalfUpQuotient(std::uint64_t j, std::uint64_t minor, std::uint64_t major)
{
    const std::uint64_t product = j * minor;  // below 2^64, as both are below 2^32
    // Doubling the product can carry its top bit out of 64 bits; that bit is kept here as the
    // lowest bit of the high half.
    std::uint64_t high = product >> 63;
    std::uint64_t low = product << 1;
    low += major;
    // Unsigned addition wraps on overflow, so a sum smaller than the added major means that a
    // carry has to go into the high half.
    high += low < major ? 1 : 0;
    const std::uint64_t divisor = 2 * major;
    std::uint64_t remainder = 0;
    std::uint64_t quotient = 0;
    for (int bit = 65; bit >= 0; --bit) {  // the numerator is below 2^66
        const std::uint64_t next = bit >= 64 ? (high >> (bit - 64)) & 1 : (low >> bit) & 1;
        remainder = (remainder << 1) | next;  // below twice the divisor
        if (remainder >= divisor) {
            remainder -= divisor;
            // j is at most major, so the quotient is at most minor and bits 64 and 65 of it are
            // zero. The test keeps the shift below the width of the type, where it would be
            // undefined.
            if (bit < 64)
                quotient |= std::uint64_t{1} << bit;
        }
    }
    return static_cast<std::int64_t>(quotient);
}

std::int64_t Sign(std::int64_t v)
{
    return (v > 0) - (v < 0);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Point& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

std::vector<Point> LinePixels(int x1, int y1, int x2, int y2)
{
    std::vector<Point> points;
    // The subtraction is widened first, because the difference of two ints can be as large as 2^32
    // - 1.
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const std::int64_t major = std::max(std::abs(dx), std::abs(dy));
    const std::int64_t minor = std::min(std::abs(dx), std::abs(dy));
    // Coincident end points would also make the division below one by zero.
    if (major == 0)
        return points;
    // On an exact diagonal either axis gives the same pixels, since minor equals major and k then
    // equals j.
    const bool xDrives = std::abs(dx) >= std::abs(dy);
    for (std::int64_t j = 0; j <= major; ++j) {
        // From (0, 0) to (4, 2), k runs 0, 1, 1, 2, 2 for j from 0 to 4: at j = 1 it is (4 + 4) /
        // 8 = 1, so a half rounds up. The product is held in 64 bits, which is why long lines go
        // through VisibleLine instead.
        const std::int64_t k = (2 * j * minor + major) / (2 * major);
        const std::int64_t along = xDrives ? j : k;
        const std::int64_t across = xDrives ? k : j;
        points.push_back(
            {static_cast<int>(x1 + Sign(dx) * along), static_cast<int>(y1 + Sign(dy) * across)});
    }
    return points;
}

// The coordinates are 64-bit so that a position far outside the picture is compared as it is, not
// first cut down to an int that might fall inside.
void PixelMask::Set(std::int64_t x, std::int64_t y)
{
    if (x >= 0 && x < width && y >= 0 && y < height)
        on[x + y * width] = true;
}

int PixelMask::Count() const
{
    return static_cast<int>(std::count(on.begin(), on.end(), true));
}

// The work grows with the picture's size and not with the line's length, so end points at the
// limits of int cost no more than near ones.
PixelMask VisibleLine(int x1, int y1, int x2, int y2, int width, int height)
{
    PixelMask mask(width, height);
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    // Both lengths are below 2^32, as HalfUpQuotient requires.
    const std::int64_t major = std::max(std::abs(dx), std::abs(dy));
    const std::int64_t minor = std::min(std::abs(dx), std::abs(dy));
    if (major == 0)
        return mask;
    const bool xDrives = std::abs(dx) >= std::abs(dy);
    const std::int64_t start = xDrives ? x1 : y1;
    const std::int64_t along = xDrives ? dx : dy;
    const std::int64_t towardEnd = along > 0 ? 1 : -1;
    // Every column (or row) of the picture, and the step of the line that lands on it.
    for (int c = 0; c < (xDrives ? width : height); ++c) {
        // j counts steps from the first end point in the direction of travel. For a line from x1 =
        // 10 to x2 = 4, column 7 gives j = 3, while column 12 gives -2 and is passed over.
        const std::int64_t j = (c - start) * towardEnd;
        if (j < 0 || j > major)
            continue;
        const std::int64_t k =
            HalfUpQuotient(static_cast<std::uint64_t>(j), static_cast<std::uint64_t>(minor),
                           static_cast<std::uint64_t>(major));
        // The result may lie outside the picture, since only the driving coordinate is known to be
        // inside; Set drops such pixels.
        const std::int64_t across = (xDrives ? y1 : x1) + Sign(xDrives ? dy : dx) * k;
        if (xDrives)
            mask.Set(c, across);
        else
            mask.Set(across, c);
    }
    return mask;
}

PixelMask RectOutline(int x1, int y1, int x2, int y2, int width, int height)
{
    PixelMask mask(width, height);
    for (std::int64_t y = 0; y < height; ++y)
        for (std::int64_t x = 0; x < width; ++x) {
            const bool onRow = (y == y1 || y == y2) && x1 <= x && x <= x2;
            // The corners belong to the rows, so the columns cover only what lies strictly between
            // y1 and y2. The 64-bit arithmetic keeps y1 + 1 and y2 - 1 from overflowing at the
            // limits of int.
            const bool onColumn =
                (x == x1 || x == x2) && std::int64_t{y1} + 1 <= y && y <= std::int64_t{y2} - 1;
            if (onRow || onColumn)
                mask.Set(x, y);
        }
    return mask;
}

// The second corner's column and row are left out: x1 = 2 and x2 = 5 cover columns 2, 3 and 4.
// Equal or reversed corners cover nothing.
PixelMask RectFill(int x1, int y1, int x2, int y2, int width, int height)
{
    PixelMask mask(width, height);
    for (std::int64_t y = 0; y < height; ++y)
        for (std::int64_t x = 0; x < width; ++x)
            if (x1 <= x && x < x2 && y1 <= y && y < y2)
                mask.Set(x, y);
    return mask;
}

std::vector<int> ExpectedTrajectoryRows()
{
    // Double-precision products, rounded to single precision at every step: the same
    // trajectory as extended-precision products, by a different route.
    std::vector<int> rows;
    float x = 0.5f;
    // The bound is inclusive, which gives one row more than there are steps, as each segment needs
    // a row at both of its ends.
    for (int n = 0; n <= figures::steps; ++n) {
        rows.push_back(static_cast<int>((figures::height - 1) * (1.0 - static_cast<double>(x))));
        // The cast back to float is what keeps the recurrence single-precision; carrying x on as a
        // double would let the values drift from it. The first step takes 0.5 to about 0.2375.
        x = static_cast<float>(0.95f * static_cast<double>(x) * (1.0 - static_cast<double>(x)));
    }
    return rows;
}

PixelMask ExpectedTrajectory()
{
    PixelMask mask(figures::width, figures::height);
    const std::vector<int> rows = ExpectedTrajectoryRows();
    // Neighbouring segments share an end point, which Set simply marks twice. A pixel past the
    // right edge is dropped there.
    for (int n = 0; n < figures::steps; ++n)
        for (const Point& p : LinePixels(10 * n, rows[n], 10 * n + 10, rows[n + 1]))
            mask.Set(p.x, p.y);
    return mask;
}

// The pixels must hold width * height entries with no padding between rows. They are visited row
// by row from the top, so the first wrong one is the first in reading order.
std::string Mismatch(const CColor* pixels, const PixelMask& mask, CColor ink, CColor paper)
{
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const CColor expected = mask.At(x, y) ? ink : paper;
            const CColor actual = pixels[x + y * mask.width];
            // The counter rises only where the colours differ, because && stops before it
            // otherwise; its old value is 0 just once, so one position is described while the
            // count goes on.
            if (actual != expected && wrong++ == 0)
                first << "first at (" << x << ", " << y << "): expected "
                      << (mask.At(x, y) ? "ink" : "paper") << ", got bytes " << int(actual.b) << " "
                      << int(actual.g) << " " << int(actual.r) << " " << int(actual.a);
        }
    if (wrong == 0)
        return {};
    return std::to_string(wrong) + " pixels wrong, " + first.str();
}
