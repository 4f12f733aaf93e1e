// baseline_memory.h: where a buffer lies and the fastest way to fill it, for the
// baselines that the program's drawing is measured against.
#pragma once

#include <SDL_stdinc.h>

#include <cstddef>

// The largest power of two, up to 4096, that divides the address.
std::size_t AlignmentOf(const void* address);

// The fastest fill of count 32-bit words found on this machine, for the baselines: the
// processor's string store where there is one, which writes whole cache lines without
// reading them first as memset does; a plain loop elsewhere.
void FastestFill(void* words, std::size_t count, Uint32 value);
