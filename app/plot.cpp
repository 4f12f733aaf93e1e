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

std::array<int, trajectorySegments + 1> TrajectoryRows()
{
    std::array<int, trajectorySegments + 1> rows{};
    float x = start;
    rows[0] = RowOf(x);
    for (int n = 0; n < trajectorySegments; ++n) {
        // Both products at extended precision, rounded to single precision once.
        x = static_cast<float>(static_cast<long double>(rate) * x * (1.0L - x));
        // rows has trajectorySegments + 1 elements, so n + 1 is in range.
        // cppcheck-suppress containerOutOfBounds
        rows[n + 1] = RowOf(x);
    }
    return rows;
}

void DrawTrajectory(CScreen& target)
{
    const CColor white(255, 255, 255, 255);
    const std::array<int, trajectorySegments + 1> rows = TrajectoryRows();
    for (int n = 0; n < trajectorySegments; ++n)
        // As above: n + 1 <= trajectorySegments, within the trajectorySegments + 1 rows.
        // cppcheck-suppress containerOutOfBounds
        target.DrawLine(columnStep * n, rows[n], columnStep * (n + 1), rows[n + 1], white);
}
