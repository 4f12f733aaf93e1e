// fuzz_draw.cpp: libFuzzer target for the drawing primitives on a view of a pixel buffer.
//
// Each input is a buffer size and a few operations on it, read front to back (missing
// bytes read as 0):
//   width  2 bytes, taken modulo 4097
//   height 2 bytes, taken modulo (65536 / max(width, 1)) + 1, so at most 64K pixels
//   then up to 16 operations of 18 bytes each:
//     kind  1 byte: 0 DrawLine, 1 DrawRect, 2 FillRect, 3 FillColours over the whole
//           buffer (the screen's clear), 4 DrawRow at y1 from x1 to x2, 5 DrawColumn at
//           x1 from y1 to y2, 6 any primitive on a view without a buffer (modulo 7)
//     mode  1 byte: bit i set takes coordinate i as a raw int, clear folds it into the
//           band from 8 before to 8 past the buffer's edge, where the interesting cases are
//     x1, y1, x2, y2  4 little-endian bytes each
// Every operation runs twice: on a buffer from CScreen::AllocatePixels (the size rounded up
// to whole 64-byte lines), where AddressSanitizer catches any write before its start or
// past its last line, and on the same size in the middle of a larger block filled with a
// guard colour, so that a stray write that lands in memory the process owns, such as the
// rest of that last line, is still seen. After each operation the buffer must
// equal the closed-form picture and every guard word must be unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "closed_form.h"
#include "fill.h"
#include "raster.h"
#include "screen.h"

namespace {

const CColor ink(0x12, 0x34, 0x56, 0x78);  // four distinct bytes, so a partial write shows
const CColor paper(0x9A, 0xBC, 0xDE, 0xF0);
const CColor guard(0x0F, 0x1E, 0x2D, 0x3C);

constexpr int maxWidth = 4096;
constexpr int maxArea = 65536;
constexpr int maxOperations = 16;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    std::uint32_t Take(int bytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint32_t{Next()} << (8 * i);
        return value;
    }
    bool Done() const { return position >= size; }

private:
    std::uint8_t Next() { return position < size ? data[position++] : 0; }

    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_draw: %s\n", what.c_str());
    std::abort();
}

// raw as an int, or folded into [-8, size + 8).
int Coordinate(std::uint32_t raw, bool asIs, int size)
{
    if (asIs) {
        int value = 0;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    return static_cast<int>(raw % static_cast<std::uint32_t>(size + 16)) - 8;
}

struct Operation {
    int kind;
    int x1, y1, x2, y2;
};

std::string Describe(const Operation& op, int width, int height)
{
    static const char* const names[] = {"DrawLine", "DrawRect",   "FillRect", "FillColours",
                                        "DrawRow",  "DrawColumn", "NoBuffer"};
    return std::string(names[op.kind]) + "(" + std::to_string(op.x1) + ", " +
           std::to_string(op.y1) + ", " + std::to_string(op.x2) + ", " + std::to_string(op.y2) +
           ") on " + std::to_string(width) + " x " + std::to_string(height);
}

bool Inside(int x, int y, int width, int height)
{
    return x >= 0 && x < width && y >= 0 && y < height;
}

// What the operation must leave in a buffer of paper.
PixelMask Expected(const Operation& op, int width, int height)
{
    switch (op.kind) {
    case 0: {
        if (Inside(op.x1, op.y1, width, height) && Inside(op.x2, op.y2, width, height)) {
            // Wholly inside: the listed pixels of the closed form, each a distinct pixel.
            PixelMask mask(width, height);
            const std::vector<Point> points = LinePixels(op.x1, op.y1, op.x2, op.y2);
            for (const Point& p : points)
                mask.Set(p.x, p.y);
            if (mask.Count() != static_cast<int>(points.size()))
                Fail("closed form repeats a pixel: " + Describe(op, width, height));
            return mask;
        }
        return VisibleLine(op.x1, op.y1, op.x2, op.y2, width, height);
    }
    case 1:
        return RectOutline(op.x1, op.y1, op.x2, op.y2, width, height);
    case 2:
        return RectFill(op.x1, op.y1, op.x2, op.y2, width, height);
    case 3:
        return RectFill(0, 0, width, height, width, height);
    case 4:
        return RectOutline(op.x1, op.y1, op.x2, op.y1, width, height);  // one row
    case 5: {
        PixelMask mask(width, height);
        for (std::int64_t y = std::max(op.y1, 0); y <= std::min<std::int64_t>(op.y2, height - 1);
             ++y)
            mask.Set(op.x1, y);
        return mask;
    }
    default:
        return {width, height};
    }
}

void Apply(CPixelView view, const Operation& op)
{
    switch (op.kind) {
    case 0:
        raster::DrawLine(view, op.x1, op.y1, op.x2, op.y2, ink);
        break;
    case 1:
        raster::DrawRect(view, op.x1, op.y1, op.x2, op.y2, ink);
        break;
    case 2:
        raster::FillRect(view, op.x1, op.y1, op.x2, op.y2, ink);
        break;
    case 3:
        FillColours(view.pixels, static_cast<std::size_t>(view.width) * view.height, ink);
        break;
    case 4:
        raster::DrawRow(view, op.y1, op.x1, op.x2, ink);
        break;
    case 5:
        raster::DrawColumn(view, op.x1, op.y1, op.y2, ink);
        break;
    default: {
        // No buffer at all: every primitive must draw nothing and touch nothing.
        const CPixelView empty{nullptr, view.width, view.height};
        raster::DrawLine(empty, op.x1, op.y1, op.x2, op.y2, ink);
        raster::DrawRect(empty, op.x1, op.y1, op.x2, op.y2, ink);
        raster::FillRect(empty, op.x1, op.y1, op.x2, op.y2, ink);
        raster::DrawRow(empty, op.y1, op.x1, op.x2, ink);
        raster::DrawColumn(empty, op.x1, op.y1, op.y2, ink);
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    const int width = static_cast<int>(in.Take(2) % (maxWidth + 1));
    const auto heights = static_cast<std::uint32_t>(maxArea / std::max(width, 1) + 1);
    const int height = static_cast<int>(in.Take(2) % heights);
    const int area = width * height;

    const CPixelView exact{CScreen::AllocatePixels(width, height), width, height};
    if (exact.pixels == nullptr)
        Fail("no buffer of " + std::to_string(width) + " x " + std::to_string(height));

    // The same size with guard words before and after, two rows and a little more on each
    // side, so that a write a row or a column off either end lands in a guard. Anything
    // farther out lands outside the block, where AddressSanitizer sees it.
    const int margin = 2 * width + 64;
    CColor* const block = CScreen::AllocatePixels(2 * margin + area, 1);
    if (block == nullptr)
        Fail("no guarded block");
    const CPixelView guarded{block + margin, width, height};

    for (int count = 0; count < maxOperations && !in.Done(); ++count) {
        Operation op{};
        op.kind = static_cast<int>(in.Take(1) % 7);
        const std::uint32_t mode = in.Take(1);
        op.x1 = Coordinate(in.Take(4), (mode & 1) != 0, width);
        op.y1 = Coordinate(in.Take(4), (mode & 2) != 0, height);
        op.x2 = Coordinate(in.Take(4), (mode & 4) != 0, width);
        op.y2 = Coordinate(in.Take(4), (mode & 8) != 0, height);

        std::fill_n(exact.pixels, area, paper);
        Apply(exact, op);

        std::fill_n(block, 2 * margin + area, guard);
        std::fill_n(guarded.pixels, area, paper);
        Apply(guarded, op);
        for (int i = 0; i < margin; ++i) {
            if (block[i] != guard)
                Fail("wrote " + std::to_string(margin - i) +
                     " words before the buffer: " + Describe(op, width, height));
            if (block[margin + area + i] != guard)
                Fail("wrote " + std::to_string(i + 1) +
                     " words past the buffer: " + Describe(op, width, height));
        }
        const PixelMask expected = Expected(op, width, height);
        const std::string mismatch = Mismatch(guarded.pixels, expected, ink, paper);
        if (!mismatch.empty())
            Fail(mismatch + ": " + Describe(op, width, height));
        if (area > 0 && std::memcmp(static_cast<const void*>(exact.pixels),
                                    static_cast<const void*>(guarded.pixels),
                                    static_cast<std::size_t>(area) * sizeof(CColor)) != 0)
            Fail("the exact-size buffer differs: " + Describe(op, width, height));
    }

    CScreen::ReleasePixels(block);
    CScreen::ReleasePixels(exact.pixels);
    return 0;
}
