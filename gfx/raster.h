// raster.h: lines, rows, columns and rectangles drawn into a plain view of a pixel buffer,
// each cut to the buffer's edges.
#pragma once

#include <cstdint>

#include "color.h"

// A buffer of width x height colours that the caller owns, row after row from the top:
// element x + y * width is the pixel (x, y). A view with null pixels draws nothing.
struct CPixelView {
    CColor* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Every operation stores the colour's four bytes unchanged, blending nothing. Pixels
// outside the buffer are skipped. A shape that lies wholly inside is drawn without any
// per-pixel test; one that crosses the border draws exactly its in-buffer pixels, for any
// int coordinates, in time bounded by the buffer's size.
namespace raster {

// A straight line from (x1, y1) to (x2, y2), both end points included: at step j along
// the longer axis (x when both are equally long) it moves round(j * minor / major) steps
// along the other, exact halves toward (x2, y2). Nothing at all is drawn when the end
// points coincide.
void DrawLine(CPixelView view, int x1, int y1, int x2, int y2, CColor colour);
// The border of the closed box: rows y1 and y2 over columns x1..x2, and columns x1 and x2
// over rows y1 + 1..y2 - 1. The corners are used in the order given, never swapped.
void DrawRect(CPixelView view, int x1, int y1, int x2, int y2, CColor colour);
// The half-open box: columns x1..x2 - 1 of rows y1..y2 - 1.
void FillRect(CPixelView view, int x1, int y1, int x2, int y2, CColor colour);
// Inclusive runs along one row or one column; 64-bit so that a rectangle's y1 + 1 and
// y2 - 1 never overflow.
void DrawRow(CPixelView view, std::int64_t y, std::int64_t xFirst, std::int64_t xLast,
             CColor colour);
void DrawColumn(CPixelView view, std::int64_t x, std::int64_t yFirst, std::int64_t yLast,
                CColor colour);

}  // namespace raster
