// fill.h: setting a run of colours, with the fastest fill the processor has.
#pragma once

#include <cstddef>

#include "color.h"

// Sets first[0] .. first[count - 1] to colour. The run may start anywhere in an array of
// colours; nothing else is written.
void FillColours(CColor* first, std::size_t count, CColor colour);

// The portable fill, open to the tests: FillColours is the processor's string store on
// x86-64 and 32-bit x86 with GCC or Clang (VERADUNE_STRING_FILL), and this everywhere
// else.
void CopyFill(CColor* first, std::size_t count, CColor colour);
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define VERADUNE_STRING_FILL
#endif
