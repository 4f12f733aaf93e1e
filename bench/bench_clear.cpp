// bench_clear.cpp: clearing the program's buffer against memset of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "baseline_memory.h"
#include "bench.h"
#include "screen.h"

namespace {

void BM_Clear(benchmark::State& state)
{
    for (auto _ : state) {
        screen.Clear(opaqueBlack);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frameBytes));
}
BENCHMARK(BM_Clear);

void BM_ClearMemset(benchmark::State& state)
{
    for (auto _ : state) {
        std::memset(static_cast<void*>(screen.pixels), 0, frameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frameBytes));
}
BENCHMARK(BM_ClearMemset);

// The fill of the best bare frame, to show that it runs at memset's speed.
void BM_ClearFastestFill(benchmark::State& state)
{
    Uint32 word;
    std::memcpy(&word, &opaqueBlack, sizeof word);
    for (auto _ : state) {
        FastestFill(screen.pixels, framePixels, word);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frameBytes));
}
BENCHMARK(BM_ClearFastestFill);

}  // namespace
