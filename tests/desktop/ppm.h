// ppm.h: a screenshot in the binary PPM form that the desktops' tools write.
#pragma once

#include <string>
#include <vector>

#include "color.h"

// The pixels of a binary PPM ("P6", 8 bits a channel, no comments) of width x height, as
// opaque colours row after row from the top; empty where it is not one.
std::vector<CColor> ReadPpm(const std::string& ppm, int width, int height);
