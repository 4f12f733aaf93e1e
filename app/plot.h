// plot.h: the trajectory of x(n+1) = r x(n) (1 - x(n)) from x(0) = 0.5, drawn as a polyline.
#pragma once

#include <array>

#include "screen.h"

constexpr int trajectorySegments = 72;
// Named rather than written trajectorySegments + 1 where it sizes an array: cppcheck takes
// that sum for 72 and then reports every access to the last vertex as out of bounds.
constexpr int trajectoryVertices = trajectorySegments + 1;

// The row of vertex n, which lies on column 10 n, for n = 0 to 72: 719 (1 - x(n))
// truncated toward zero, so 1 would be row 0 and 0 row 719. The values are
// single-precision and recomputed from x(0) on every call.
std::array<int, trajectoryVertices> TrajectoryRows();

// Draws the 72 segments in white, from left to right, into the target's buffer. They span
// columns 0 to 720 and rows 359 to 718, so a 721 x 719 buffer holds them all; the
// screen's drawing cuts off whatever lies outside a smaller one.
void DrawTrajectory(CScreen& target);
