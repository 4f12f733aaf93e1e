// picture_reading.h: the pictures that the tests read from what displays and desktops give:
// the pixels of a window on an X server, and a screenshot in the binary PPM form that the
// desktops' tools write. Each is opaque colours, row after row from the top.
#pragma once

// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "color.h"

// The window's pixels as opaque colours, row after row from the top.
std::vector<CColor> WindowPicture(Display* display, Window window);

// The pixels of a binary PPM ("P6", 8 bits a channel, no comments) of width x height, as
// opaque colours row after row from the top; empty where it is not one.
std::vector<CColor> ReadPpm(const std::string& ppm, int width, int height);
