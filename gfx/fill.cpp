// fill.cpp: setting a run of colours, with the fastest fill the processor has.
#include "fill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<CColor>, "colours are copied as bytes");
static_assert(sizeof(CColor) == sizeof(std::uint32_t), "a colour is one 32-bit word");

// A few colours are stored one by one and the rest copied from the part already filled by
// memcpy, which moves blocks this large with the processor's string copy or its widest
// vector stores. (A loop of four-byte struct stores stays scalar at -O2 and -O3, four to
// five times slower than memset.) The part copied from grows to 16 KiB and no further, so
// it is read from the first-level cache each time.
void CopyFill(CColor* first, std::size_t count, CColor colour)
{
    constexpr std::size_t seed = 16;
    constexpr std::size_t block = 4096;
    std::size_t filled = std::min(count, seed);
    std::fill_n(first, filled, colour);
    while (filled < count) {
        const std::size_t more = std::min({filled, block, count - filled});
        std::memcpy(static_cast<void*>(first + filled), first, more * sizeof(CColor));
        filled += more;
    }
}

// On x86-64 and 32-bit x86 the run is one string store of 32-bit words (`rep stosl`), which
// every such processor runs, at every optimisation level the same instruction. For a long run the
// processor writes whole cache lines without reading them first; vector stores (16, 32 or
// 64 bytes wide alike) must first fetch each line that is not in the core's own cache.
// In a frame the buffer has just been read by the texture upload, and the upload's and
// the present's writes have pushed most of it out of the second-level cache, so vector
// stores took 1.3 to 1.4 times as long there as this store, and 1.15 times when the buffer
// was cleared again and again on its own. On 32-bit x86 the portable fill took 1.4 times
// as long as memset.
void FillColours(CColor* first, std::size_t count, CColor colour)
{
#ifdef VERADUNE_STRING_FILL
    std::uint32_t word = 0;
    std::memcpy(&word, &colour, sizeof word);
    // The direction flag is clear at every call, as the ABI requires.
    asm volatile("rep stosl" : "+D"(first), "+c"(count) : "a"(word) : "memory");
#else
    CopyFill(first, count, colour);
#endif
}
