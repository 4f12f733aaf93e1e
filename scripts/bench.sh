#!/usr/bin/env bash
# bench.sh: builds the benchmarks twice, in the default optimised build (Release, -O3) and
# as the program is packaged (-g -O2 with Debian's hardening flags), runs each headless
# and on a private Xvfb display, counts instructions under callgrind, then writes the
# results into docs/performance.md and its chart. With --brief every benchmark runs once,
# shortly, and nothing is written: a check that they still build and run. Installs what
# is missing when run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/xvfb.sh

brief=0
case "${1:-}" in
    --brief) brief=1 ;;
    "") ;;
    *) echo "usage: scripts/bench.sh [--brief]"; exit 2 ;;
esac

require_packages "${build_packages[@]}" "${bench_packages[@]}"

if [ $brief = 1 ]; then
    results=$(mktemp -d)
    flags=(--benchmark_min_time=0.001 --benchmark_repetitions=1)
    xflags=("${flags[@]}")
    repetitions=1
    memory_repetitions=1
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
fi
server=
finish() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    [ $brief = 1 ] && rm -rf "$results"
    return 0
}
trap finish EXIT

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

measure bench
measure bench-hardened

[ $brief = 1 ] && { echo "Benchmarks built and ran once each."; exit 0; }

lscpu >"$results/lscpu.txt"
uptime >"$results/load.txt"
python3 bench/report.py "$results" docs/performance.md docs/performance.png
echo "Results: docs/performance.md, docs/performance.png (raw data in $results)"
