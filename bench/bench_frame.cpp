// bench_frame.cpp: whole frames of the program, the best bare frame and the newcomer's
// frame on the same window, renderer and texture, with each stage timed, and the plot.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "baseline_memory.h"
#include "bench.h"
#include "input.h"
#include "naive_frame.h"
#include "plot.h"
#include "screen.h"

namespace {

using Clock = std::chrono::steady_clock;

// Per-stage time in microseconds, averaged over a run's frames.
class CStages {
public:
    void Start() { last = Clock::now(); }
    void Mark(int stage)
    {
        const Clock::time_point now = Clock::now();
        total[stage] += std::chrono::duration<double, std::micro>(now - last).count();
        last = now;
    }
    void Report(benchmark::State& state) const
    {
        static const char* const names[] = {"clear_us", "draw_us", "present_us", "poll_us"};
        for (int stage = 0; stage < 4; ++stage)
            state.counters[names[stage]] =
                benchmark::Counter(total[stage], benchmark::Counter::kAvgIterations);
    }

private:
    Clock::time_point last;
    double total[4] = {};
};

// The program's frame, as its main loop runs it.
void BM_Frame(benchmark::State& state)
{
    CStages stages;
    for (auto _ : state) {
        stages.Start();
        screen.Clear(opaqueBlack);
        stages.Mark(0);
        DrawTrajectory(screen);
        stages.Mark(1);
        screen.Present();
        stages.Mark(2);
        input.Poll();
        stages.Mark(3);
    }
    stages.Report(state);
}
BENCHMARK(BM_Frame);

// The end of the bare and the naive frames: update, copy and present straight on SDL,
// then poll one event, timed as the present and poll stages. False when a call failed.
bool UploadPresentPoll(const void* pixels, int pitch, CStages& stages)
{
    bool ok = SDL_UpdateTexture(screen.texture, nullptr, pixels, pitch) == 0;
    ok = SDL_RenderCopy(screen.renderer, screen.texture, nullptr, nullptr) == 0 && ok;
    SDL_RenderPresent(screen.renderer);
    stages.Mark(2);
    SDL_Event event;
    SDL_PollEvent(&event);
    stages.Mark(3);
    return ok;
}

// Update, copy, present and poll straight on SDL from a 64-byte-aligned buffer filled as
// fast as this machine fills memory, with nothing drawn.
void BM_BareFrame(benchmark::State& state)
{
    void* buffer = std::aligned_alloc(64, frameBytes);
    Uint32 word;
    std::memcpy(&word, &opaqueBlack, sizeof word);
    const int pitch = figures::width * static_cast<int>(sizeof(Uint32));
    CStages stages;
    bool failed = false;
    for (auto _ : state) {
        stages.Start();
        FastestFill(buffer, framePixels, word);
        stages.Mark(0);
        stages.Mark(1);
        failed |= !UploadPresentPoll(buffer, pitch, stages);
    }
    std::free(buffer);
    if (failed)
        state.SkipWithError(SDL_GetError());
    stages.Report(state);
}
BENCHMARK(BM_BareFrame);

// The same frame written plainly: an ordinary new[] buffer, a per-element clear and the
// textbook line walk, built at -O2.
void BM_NaiveFrame(benchmark::State& state)
{
    CColor* pixels = NaiveBuffer(framePixels);
    const int pitch = figures::width * static_cast<int>(sizeof(CColor));
    const CColor white(255, 255, 255, 255);
    CStages stages;
    bool failed = false;
    for (auto _ : state) {
        stages.Start();
        NaiveClear(pixels, framePixels, opaqueBlack);
        stages.Mark(0);
        NaiveDrawTrajectory(pixels, figures::width, white);
        stages.Mark(1);
        failed |= !UploadPresentPoll(pixels, pitch, stages);
    }
    state.counters["buffer_alignment"] = static_cast<double>(AlignmentOf(pixels));
    if (failed)
        state.SkipWithError(SDL_GetError());
    stages.Report(state);
}
BENCHMARK(BM_NaiveFrame);

// The 72 segments alone, on a buffer cleared once. Google Benchmark hands every benchmark
// a mutable State.
// cppcheck-suppress constParameterCallback
void BM_Plot(benchmark::State& state)
{
    screen.Clear(opaqueBlack);
    for (auto _ : state) {
        DrawTrajectory(screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Plot);

}  // namespace
