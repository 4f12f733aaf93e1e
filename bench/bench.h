// bench.h: what the benchmarks share: the frame's size and colour.
#pragma once

#include <cstddef>

#include "color.h"

constexpr int frameWidth = 721;
constexpr int frameHeight = 720;
constexpr int framePixels = frameWidth * frameHeight;
constexpr std::size_t frameBytes = framePixels * sizeof(CColor);
const CColor opaqueBlack(0, 0, 0, 255);
