// window_picture.h: what the program's window on a test's X server shows.
#pragma once

// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <vector>

#include "color.h"

// The window's pixels as opaque colours, row after row from the top.
std::vector<CColor> WindowPicture(Display* display, Window window);
