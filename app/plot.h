// plot.h: the trajectory of x(n+1) = r x(n) (1 - x(n)) from x(0) = 0.5, drawn as a polyline.
#pragma once

#include <array>

#include "screen.h"

constexpr int trajectorySegments = 72;

// The row of vertex n, which lies on column 10 n, for n = 0 to 72: 719 (1 - x(n))
// truncated toward zero, so 1 would be row 0 and 0 row 719. The values are
// single-precision and recomputed from x(0) on every call.
std::array<int, trajectorySegments + 1> TrajectoryRows();

// Draws the 72 segments in white, from left to right, into the target's buffer, which
// must be at least 721 columns by 719 rows.
void DrawTrajectory(CScreen& target);
