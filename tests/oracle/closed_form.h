// closed_form.h: expected pictures worked out from closed forms, independently of the
// drawing code: which pixels a line, a rectangle or the trajectory covers. Plain C++, so
// that the tests, the fuzzer and the benchmarks share one oracle.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "color.h"

struct Point {
    int x, y;
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
};
std::ostream& operator<<(std::ostream& out, const Point& p);

// The pixels of the line from (x1, y1) to (x2, y2) in drawing order: at step j along the
// driving axis, floor((2 j minor + major) / (2 major)) steps along the other, both toward
// the second end point. Empty when the end points coincide. For short lines only.
std::vector<Point> LinePixels(int x1, int y1, int x2, int y2);

// Which pixels of a width x height picture are covered.
class PixelMask {
public:
    PixelMask(int width, int height)
        : width(width), height(height), on(static_cast<std::size_t>(width) * height, false)
    {
    }
    // Pixels outside the picture are ignored.
    void Set(std::int64_t x, std::int64_t y);
    bool At(int x, int y) const { return on[x + y * width]; }
    int Count() const;

    const int width;
    const int height;

private:
    std::vector<bool> on;
};

// The in-picture pixels of a line with any int end points, from the same closed form in
// 128-bit arithmetic, visiting only the columns or rows of the picture.
PixelMask VisibleLine(int x1, int y1, int x2, int y2, int width, int height);
// The closed outline and the half-open fill of the box with corners (x1, y1), (x2, y2),
// as sets of pixels; corners are taken as given.
PixelMask RectOutline(int x1, int y1, int x2, int y2, int width, int height);
PixelMask RectFill(int x1, int y1, int x2, int y2, int width, int height);

// The program's frame, of its window's size (program_figures.h): the segments joining
// (10 n, trunc((height - 1) (1 - x(n)))), one a step, with x(n) from its own
// single-precision recurrence.
std::vector<int> ExpectedTrajectoryRows();
PixelMask ExpectedTrajectory();

// Empty when every pixel is ink where the mask is set and paper elsewhere; otherwise how
// many pixels are wrong and which is the first.
std::string Mismatch(const CColor* pixels, const PixelMask& mask, CColor ink, CColor paper);
