// bench.h: what the benchmarks share: the frame's size and colour and the baselines' fill.
#pragma once

#include <cstddef>

#include "color.h"

constexpr int frameWidth = 721;
constexpr int frameHeight = 720;
constexpr int framePixels = frameWidth * frameHeight;
constexpr std::size_t frameBytes = framePixels * sizeof(CColor);
const CColor opaqueBlack(0, 0, 0, 255);

// The largest power of two, up to 4096, that divides the address.
std::size_t AlignmentOf(const void* address);

// The fastest fill of count 32-bit words found on this machine, for the baselines: the
// processor's string store where there is one, which writes whole cache lines without
// reading them first as memset does; a plain loop elsewhere.
void FastestFill(void* words, std::size_t count, Uint32 value);
