// fill.cpp: setting a run of colours, with the fastest fill the processor has.
#include "fill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<CColor>, "colours are copied as bytes");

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

#ifdef VERADUNE_STORE_FILL
bool HasStoreFill()
{
    // Asked once: the answer cannot change while the process runs.
    static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return avx2;
}

// The colour stored as a 32-bit word: at -O3, the Release build's level, the optimiser
// turns this loop into 32-byte AVX2 stores, which fill as fast as memset and so beat
// CopyFill, whose copies also read. (At -O2 GCC 12 leaves it scalar.)
[[gnu::target("avx2")]] void StoreFill(CColor* first, std::size_t count, CColor colour)
{
    std::uint32_t word = 0;
    std::memcpy(&word, &colour, sizeof word);
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(static_cast<void*>(first + i), &word, sizeof word);
}
#endif

void FillColours(CColor* first, std::size_t count, CColor colour)
{
#ifdef VERADUNE_STORE_FILL
    if (HasStoreFill()) {
        StoreFill(first, count, colour);
        return;
    }
#endif
    CopyFill(first, count, colour);
}
