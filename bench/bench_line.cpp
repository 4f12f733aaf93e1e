// bench_line.cpp: long lines in all eight octants against plain stores to the same pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench.h"
#include "closed_form.h"
#include "raster.h"
#include "screen.h"

namespace {

struct Line {
    int x1, y1, x2, y2;
};

// From the middle of the buffer outward, 350 steps along the driving axis and 32
// different distances along the other in each octant: 256 lines whose minor steps come in
// patterns too many and too long for a branch predictor to learn them all.
std::vector<Line> OctantLines()
{
    const int cx = figures::width / 2;
    const int cy = figures::height / 2;
    const int major = 350;
    std::vector<Line> lines;
    for (int minor = 7; minor < major; minor += 11) {
        for (const int sx : {1, -1}) {
            for (const int sy : {1, -1}) {
                lines.push_back({cx, cy, cx + sx * major, cy + sy * minor});
                lines.push_back({cx, cy, cx + sx * minor, cy + sy * major});
            }
        }
    }
    return lines;
}

// The program's own buffer, drawn on as the screen's primitives draw on it.
CPixelView FrameView()
{
    return {screen.pixels, screen.width, screen.height};
}

// The addresses the lines cover, from the closed form of the walk.
std::vector<CColor*> LineAddresses(const std::vector<Line>& lines)
{
    std::vector<CColor*> addresses;
    for (const Line& l : lines)
        for (const Point& p : LinePixels(l.x1, l.y1, l.x2, l.y2))
            addresses.push_back(screen.pixels + p.x + std::ptrdiff_t{p.y} * figures::width);
    return addresses;
}

const CColor ink(255, 255, 255, 255);

void BM_DrawLine(benchmark::State& state)
{
    const std::vector<Line> lines = OctantLines();
    const auto pixels = static_cast<std::int64_t>(lines.size()) * 351;
    const CPixelView view = FrameView();
    for (auto _ : state) {
        for (const Line& l : lines)
            raster::DrawLine(view, l.x1, l.y1, l.x2, l.y2, ink);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(BM_DrawLine);

void BM_DrawLineStores(benchmark::State& state)
{
    const std::vector<Line> lines = OctantLines();
    const std::vector<CColor*> addresses = LineAddresses(lines);
    // Both sides must store the same pixels: draw the lines once and compare.
    screen.Clear(opaqueBlack);
    for (const Line& l : lines)
        raster::DrawLine(FrameView(), l.x1, l.y1, l.x2, l.y2, ink);
    std::size_t drawn = 0;
    for (int i = 0; i < framePixels; ++i)
        drawn += screen.pixels[i] == ink;
    std::vector<CColor*> distinct = addresses;
    std::ranges::sort(distinct);
    // Not std::ranges::unique: Debian 12's clang (14) cannot compile the subrange it
    // returns from GCC 12's library, and clang-tidy reads the code with that clang there.
    // NOLINTNEXTLINE(modernize-use-ranges)
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    bool covered = drawn == distinct.size();
    for (const CColor* address : distinct)
        covered = covered && *address == ink;
    if (!covered) {
        state.SkipWithError("the stores and the lines do not cover the same pixels");
        return;
    }
    for (auto _ : state) {
        for (CColor* address : addresses)
            *address = ink;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(addresses.size()));
}
BENCHMARK(BM_DrawLineStores);

}  // namespace
