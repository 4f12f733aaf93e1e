// fill.cpp: setting a run of colours, with the fastest fill the processor has.
#include "fill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#ifdef VERADUNE_STORE_FILL
#include <immintrin.h>
#endif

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

// 32-byte AVX2 stores, four to a turn of the loop (two cache lines), written out with the
// processor's own operations so that they are the same at every optimisation level: the
// plain word loop they replace became such stores only at -O3, and stayed scalar, four
// times slower than memset, at the -O2 of RelWithDebInfo and of Debian's package builds.
// Stores only, so they fill as fast as memset and beat CopyFill, whose copies also read.
[[gnu::target("avx2")]] void StoreFill(CColor* first, std::size_t count, CColor colour)
{
    std::uint32_t word = 0;
    std::memcpy(&word, &colour, sizeof word);
    const __m256i eight = _mm256_set1_epi32(static_cast<int>(word));
    constexpr std::size_t perStore = sizeof(__m256i) / sizeof(CColor);
    std::size_t i = 0;
    for (; count - i >= 4 * perStore; i += 4 * perStore) {
        auto* const at = reinterpret_cast<__m256i*>(first + i);
        _mm256_storeu_si256(at, eight);
        _mm256_storeu_si256(at + 1, eight);
        _mm256_storeu_si256(at + 2, eight);
        _mm256_storeu_si256(at + 3, eight);
    }
    for (; count - i >= perStore; i += perStore)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(first + i), eight);
    for (; i < count; ++i)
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
