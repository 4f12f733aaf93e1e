// plot.cpp: the single-precision trajectory and its 72 segments.
#include "plot.h"

namespace {

constexpr float rate = 0.95f;
constexpr float start = 0.5f;
constexpr float rowScale = 719.0f;
constexpr int columnStep = 10;

int RowOf(float x)
{
    return static_cast<int>(rowScale * (1.0f - x));
}

}  // namespace

std::array<int, trajectoryVertices> TrajectoryRows()
{
    std::array<int, trajectoryVertices> rows{};
    float x = start;
    rows[0] = RowOf(x);
    for (int n = 0; n < trajectorySegments; ++n) {
        // Both products at extended precision, rounded to single precision once: x(n + 1)
        // is then the float nearest to r x(n) (1 - x(n)) worked out almost exactly, the
        // same bits on every compiler and processor (double intermediates give them too,
        // at all 72 steps). Plain single precision rounds three times a step; that
        // changes the last bits of 62 of the 73 values, the first x(7), but not one row:
        // the nearest that any 719 (1 - x(n)) comes to a whole number is 0.0043, at
        // vertex 26, far more than those bits move it.
        x = static_cast<float>(static_cast<long double>(rate) * x * (1.0L - x));
        rows[n + 1] = RowOf(x);
    }
    return rows;
}

void DrawTrajectory(CScreen& target)
{
    const CColor white(255, 255, 255, 255);
    const std::array<int, trajectoryVertices> rows = TrajectoryRows();
    for (int n = 0; n < trajectorySegments; ++n)
        target.DrawLine(columnStep * n, rows[n], columnStep * (n + 1), rows[n + 1], white);
}
