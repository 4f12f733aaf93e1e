// fill.h: setting a run of colours, with the fastest fill the processor has.
#pragma once

#include <cstddef>

#include "color.h"

// Sets first[0] .. first[count - 1] to colour. The run may start anywhere in an array of
// colours; nothing else is written.
void FillColours(CColor* first, std::size_t count, CColor colour);

// The two ways FillColours can take, open to the tests: CopyFill works everywhere;
// StoreFill exists only where the compiler can build code for AVX2 (GCC and Clang on
// x86-64) and may be called only when HasStoreFill() says the processor runs it.
void CopyFill(CColor* first, std::size_t count, CColor colour);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VERADUNE_STORE_FILL
bool HasStoreFill();
void StoreFill(CColor* first, std::size_t count, CColor colour);
#endif
