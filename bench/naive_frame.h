// naive_frame.h: the frame's drawing as a newcomer would write it, for comparison only.
#pragma once

#include "color.h"

// An ordinary new[] array of count colours, made on the first call and kept. Called first
// thing in the process it is, like a program's one big buffer, a fresh mapping of its own
// and aligned as plain new[] aligns that (16 bytes with glibc), not by the luck of reuse.
CColor* NaiveBuffer(int count);
// One element after another.
void NaiveClear(CColor* pixels, int count, CColor colour);
// The 72 segments of the trajectory, each by the textbook line walk with its tests per
// pixel, into a buffer width columns wide.
void NaiveDrawTrajectory(CColor* pixels, int width, CColor colour);
