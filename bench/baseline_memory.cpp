// baseline_memory.cpp: the baselines' alignment probe and fill.
#include "baseline_memory.h"

#include <cstdint>

std::size_t AlignmentOf(const void* address)
{
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    std::size_t alignment = 1;
    // Tests the next power before taking it: address 192 divides by 64 but not 128, giving 64;
    // null reaches 4096.
    while (alignment < 4096 && value % (2 * alignment) == 0)
        alignment *= 2;
    return alignment;
}

void FastestFill(void* words, std::size_t count, Uint32 value)
{
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    // The store advances the pointer and counts down to zero, so both are read-write operands.
    asm volatile("rep stosl" : "+D"(words), "+c"(count) : "a"(value) : "memory");
#else
    auto* word = static_cast<Uint32*>(words);
    for (std::size_t i = 0; i < count; ++i)
        word[i] = value;
#endif
}
