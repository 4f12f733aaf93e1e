// bench_main.cpp: opens the program's screen once, checks and notes how the run is set up,
// then runs the benchmarks against it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "baseline_memory.h"
#include "bench.h"
#include "csdl.h"
#include "headless_sdl.h"
#include "naive_frame.h"
#include "screen.h"

int main(int argc, char** argv)
{
    NaiveBuffer(framePixels);
    UseHeadlessSdl();  // unless the caller picked a driver
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // The figures mean something only for the builds and the buffer the program ships
    // with, so both are checked here rather than taken on trust: Release (-O3), or
    // RelWithDebInfo (-O2 -g), the level of the packaged build and of Debian's.
    if (std::strcmp(VERADUNE_BUILD_TYPE, "Release") != 0 &&
        std::strcmp(VERADUNE_BUILD_TYPE, "RelWithDebInfo") != 0) {
        std::fprintf(stderr, "veradune_bench: built as \"%s\", not Release or RelWithDebInfo\n",
                     VERADUNE_BUILD_TYPE);
        return 1;
    }
    screen.Init(figures::title, figures::width, figures::height);
    screen.CreatePixelBuffer();
    const std::size_t alignment = AlignmentOf(screen.pixels);
    if (alignment < 64) {
        std::fprintf(stderr, "veradune_bench: the pixel buffer is only %zu-byte aligned\n",
                     alignment);
        return 1;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(screen.renderer, &info) != 0)
        sdl.Error("SDL_GetRendererInfo");
    SDL_version version;
    SDL_GetVersion(&version);
    benchmark::AddCustomContext("sdl", std::to_string(version.major) + "." +
                                           std::to_string(version.minor) + "." +
                                           std::to_string(version.patch));
    benchmark::AddCustomContext("build_type", VERADUNE_BUILD_TYPE);
    benchmark::AddCustomContext("build_flags", VERADUNE_BUILD_FLAGS);
    benchmark::AddCustomContext("hardening_flags", VERADUNE_HARDENING_FLAGS);
    benchmark::AddCustomContext("video_driver", SDL_GetCurrentVideoDriver());
    benchmark::AddCustomContext("render_driver", info.name);
    benchmark::AddCustomContext("pixel_alignment", std::to_string(alignment));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    screen.Shutdown();
    return 0;
}
