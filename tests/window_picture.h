// window_picture.h: what the program's window on a test's X server shows.
#pragma once

// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <vector>

#include "color.h"

// The window's pixels as opaque colours, row after row from the top.
std::vector<CColor> WindowPicture(Display* display, Window window);

// Whether the window shows the whole expected frame: the white trajectory on black, all
// 721 x 720 pixels. Drawing has begun once the window is found, but the first update seen
// may be part of a frame, so the window is read again for up to ten seconds; the result
// reports the last picture's first wrong pixel and the count.
testing::AssertionResult ShowsTheTrajectory(Display* display, Window window);
