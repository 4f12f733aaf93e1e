#!/usr/bin/env bash
# bench.sh: builds the benchmarks (the default optimised build) and runs them headless and
# on a private Xvfb display, counts instructions under callgrind, then writes the results
# into docs/performance.md and its chart. With --brief every benchmark runs once, shortly,
# and nothing is written: a check that they still build and run. Installs what is missing
# when run as root.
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

cmake --workflow --preset bench
build=$PWD/build/bench
bench=$build/bench/veradune_bench
count=$build/bench/veradune_count

if [ $brief = 1 ]; then
    out=$(mktemp -d)
    flags=(--benchmark_min_time=0.001 --benchmark_repetitions=1)
    xflags=("${flags[@]}")
    repetitions=1
else
    out=$build/results
    rm -rf "$out"
    mkdir -p "$out"
    flags=(--benchmark_enable_random_interleaving=true --benchmark_repetitions=25
           --benchmark_min_time=0.2)
    # Frames through OpenGL on the CPU vary more from one repetition to the next.
    xflags=(--benchmark_enable_random_interleaving=true --benchmark_repetitions=41
            --benchmark_min_time=0.2)
    repetitions=9
fi
server=
finish() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    [ $brief = 1 ] && rm -rf "$out"
    return 0
}
trap finish EXIT

# Headless: the dummy video driver and the software renderer.
echo "== headless"
SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software "$bench" "${flags[@]}" \
    --benchmark_out="$out/headless.json" --benchmark_out_format=json

# On Xvfb with the renderer SDL picks by default.
start_xvfb "$out"
server=$xvfb_pid
echo "== Xvfb"
env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION DISPLAY="$xvfb_display" \
    SDL_VIDEODRIVER=x11 "$bench" "${xflags[@]}" --benchmark_filter='Frame|Startup' \
    --benchmark_out="$out/xvfb.json" --benchmark_out_format=json
kill "$server"
wait "$server" 2>/dev/null || true
server=

# Instruction counts do not depend on the machine's load: one run of each is enough, the
# repetitions only show that they do not change.
echo "== callgrind"
echo "operation,instructions" >"$out/instructions.csv"
for operation in clear memset plot; do
    for run in $(seq $repetitions); do
        valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/callgrind.out" \
            "$count" "$operation" 2>"$out/callgrind.log" ||
            { cat "$out/callgrind.log"; exit 1; }
        instructions=$(awk '/^(summary|totals):/ { print $2; exit }' "$out/callgrind.out")
        echo "$operation,$instructions" >>"$out/instructions.csv"
    done
done
cat "$out/instructions.csv"

[ $brief = 1 ] && { echo "Benchmarks built and ran once each."; exit 0; }

lscpu >"$out/lscpu.txt"
uptime >"$out/load.txt"
python3 bench/report.py "$out" docs/performance.md docs/performance.png
echo "Results: docs/performance.md, docs/performance.png (raw data in $out)"
