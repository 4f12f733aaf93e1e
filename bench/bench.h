// bench.h: what the benchmarks share: the frame's size and colour.
#pragma once

#include <cstddef>

#include "color.h"
#include "program_figures.h"

constexpr int framePixels = figures::width * figures::height;
constexpr std::size_t frameBytes = framePixels * sizeof(CColor);
const CColor opaqueBlack(0, 0, 0, 255);
