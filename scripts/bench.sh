#!/usr/bin/env bash
# bench.sh: builds the benchmarks twice, in the default optimised build (Release, -O3) and
# as the program is packaged (-g -O2 with Debian's hardening flags), runs each headless
# and on a private Xvfb display (the program's memory over 10,000 frames apart), counts
# instructions under callgrind, and where SDL 2 is sdl2-compat and classic SDL 2 is
# offered too, times the frame on each; then it writes the results into
# docs/performance.md and its chart. With --brief every benchmark runs once,
# shortly, and nothing is written: a check that they still build and run.
#
#   scripts/bench.sh [--brief]
#
# Installs: Google Benchmark, Xvfb, valgrind, python3 and gnuplot, and classic SDL 2
#   where SDL 2 is sdl2-compat, when missing.
# Root: only to install; another user gets the one command to run as root.
# Time: with --brief about 30 s; the full measurement many minutes more, its repetitions
#   being the point.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage --brief -- "$@"
source scripts/packages.sh
source scripts/parallel.sh
source scripts/xvfb.sh
use_all_cores

brief=0
[ "${1:-}" = --brief ] && brief=1

require_stage bench

if [ $brief = 1 ]; then
    results=$(mktemp -d)
    flags=(--benchmark_min_time=0.001 --benchmark_repetitions=1)
    xflags=("${flags[@]}")
    repetitions=1
    memory_repetitions=1
    sdl_flags=("${flags[@]}")
    sdl_rounds=1
else
    results=$PWD/build/bench/results
    rm -rf "$results"
    mkdir -p "$results"
    flags=(--benchmark_enable_random_interleaving=true --benchmark_repetitions=25
           --benchmark_min_time=0.2)
    # Frames through OpenGL on the CPU vary more from one repetition to the next.
    xflags=(--benchmark_enable_random_interleaving=true --benchmark_repetitions=41
            --benchmark_min_time=0.2)
    repetitions=3
    # Each run of the memory benchmark is 10,000 frames of a new process: seconds
    # headless, tens of seconds on Xvfb.
    memory_repetitions=3
    # The two SDL libraries take turns, a short run of each in every round.
    sdl_flags=(--benchmark_repetitions=5 --benchmark_min_time=0.2)
    sdl_rounds=8
fi
server=
finish() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    [ $brief = 1 ] && rm -rf "$results"
    return 0
}
trap finish EXIT

# Where SDL 2's API is sdl2-compat's, over SDL3, and the release also ships classic SDL 2
# (libsdl2-classic, installed beside it in a directory of its own), the frame is measured
# on each of the two as well.
classic_dir=
# (Asked of the machine's own architecture: with arm64's libraries beside it, dpkg-query
# would answer once for each.)
if [ "$(dpkg-query -W -f='${source:Package}' "libsdl2-2.0-0:$(dpkg --print-architecture)" \
        2>/dev/null)" = sdl2-compat ] &&
    apt-cache show libsdl2-classic >/dev/null 2>&1; then
    require_packages libsdl2-classic
    classic_dir=$(dirname "$(dpkg -L libsdl2-classic | grep '/libSDL2-2\.0\.so\.0$' | head -n 1)")
fi

# measure PRESET: builds the preset's benchmarks and writes their results into
# $results/PRESET.
measure() {
    local preset=$1
    cmake --workflow --preset "$preset"
    local build=$PWD/build/$preset
    local bench=$build/bench/veradune_bench
    local count=$build/bench/veradune_count
    local out=$results/$preset
    mkdir -p "$out"

    # Headless: the dummy video driver and the software renderer. The memory benchmark,
    # whose runs are long, runs apart with repetitions of its own.
    echo "== $preset: headless"
    SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software "$bench" "${flags[@]}" \
        --benchmark_filter=-BM_MemoryProgram \
        --benchmark_out="$out/headless.json" --benchmark_out_format=json
    SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software "$bench" --benchmark_filter=BM_MemoryProgram \
        --benchmark_repetitions=$memory_repetitions \
        --benchmark_out="$out/memory-headless.json" --benchmark_out_format=json

    # On Xvfb with the renderer SDL picks by default.
    start_xvfb "$out"
    server=$xvfb_pid
    echo "== $preset: Xvfb"
    env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION DISPLAY="$xvfb_display" \
        SDL_VIDEODRIVER=x11 "$bench" "${xflags[@]}" --benchmark_filter='Frame|Startup' \
        --benchmark_out="$out/xvfb.json" --benchmark_out_format=json
    if [ $brief = 0 ]; then
        env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION DISPLAY="$xvfb_display" \
            SDL_VIDEODRIVER=x11 "$bench" --benchmark_filter=BM_MemoryProgram \
            --benchmark_repetitions=$memory_repetitions \
            --benchmark_out="$out/memory-xvfb.json" --benchmark_out_format=json
    fi
    kill "$server"
    wait "$server" 2>/dev/null || true
    server=

    # Instruction counts do not depend on the machine's load: one run of each is enough,
    # the repetitions only show that they do not change.
    echo "== $preset: callgrind"
    echo "operation,instructions" >"$out/instructions.csv"
    for operation in clear memset plot; do
        for run in $(seq $repetitions); do
            valgrind --tool=callgrind --collect-atstart=no \
                --callgrind-out-file="$out/callgrind.out" "$count" "$operation" \
                2>"$out/callgrind.log" || { cat "$out/callgrind.log"; exit 1; }
            instructions=$(awk '/^(summary|totals):/ { print $2; exit }' "$out/callgrind.out")
            echo "$operation,$instructions" >>"$out/instructions.csv"
        done
    done
    cat "$out/instructions.csv"
}

# compare_sdl: the program's frame and the best bare frame of the Release build with
# sdl2-compat and with classic SDL 2, in alternating runs of the same benchmark (the
# classic library through LD_LIBRARY_PATH), headless and on Xvfb, into $results/sdl.
compare_sdl() {
    local bench=$PWD/build/bench/bench/veradune_bench out=$results/sdl round library path
    mkdir -p "$out"
    start_xvfb "$out"
    server=$xvfb_pid
    echo "== sdl2-compat and classic SDL 2 ($classic_dir), $sdl_rounds rounds"
    for round in $(seq $sdl_rounds); do
        for library in compat classic; do
            path=
            [ $library = classic ] && path=$classic_dir
            env ${path:+LD_LIBRARY_PATH="$path"} SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
                "$bench" "${sdl_flags[@]}" --benchmark_filter='^BM_(Bare)?Frame$' \
                --benchmark_out="$out/headless-$library-$round.json" \
                --benchmark_out_format=json >"$out/run.log" 2>&1 || { cat "$out/run.log"; exit 1; }
            env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION \
                ${path:+LD_LIBRARY_PATH="$path"} DISPLAY="$xvfb_display" SDL_VIDEODRIVER=x11 \
                "$bench" "${sdl_flags[@]}" --benchmark_filter='^BM_(Bare)?Frame$' \
                --benchmark_out="$out/xvfb-$library-$round.json" \
                --benchmark_out_format=json >"$out/run.log" 2>&1 || { cat "$out/run.log"; exit 1; }
        done
    done
    kill "$server"
    wait "$server" 2>/dev/null || true
    server=
}

measure bench
measure bench-hardened
[ -n "$classic_dir" ] && compare_sdl

[ $brief = 1 ] && { echo "Benchmarks built and ran once each."; exit 0; }

lscpu >"$results/lscpu.txt"
uptime >"$results/load.txt"
python3 bench/report.py "$results" docs/performance.md docs/performance.png
echo "Results: docs/performance.md, docs/performance.png (raw data in $results)"
