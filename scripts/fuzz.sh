#!/usr/bin/env bash
# fuzz.sh: builds the libFuzzer target for the drawing primitives with clang and runs it
# for a bounded time (FUZZ_SECONDS, default 60) on a copy of the seed corpus, so the
# repository is never written to. A crash, a sanitizer report, a wrong pixel or an input
# slower than the per-input limit fails the run; the input is kept in build/fuzz/artifacts.
#
# Installs: clang with its runtime libraries and the other hardening tools
#   (the fuzz stage in scripts/packages.sh), when missing.
# Root: only to install; another user gets the one command to run as root.
# Time: FUZZ_SECONDS and the build: about 70 s.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage -- "$@"
source scripts/packages.sh
source scripts/parallel.sh
use_all_cores

require_stage fuzz

seconds=${FUZZ_SECONDS:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/corpus/* "$corpus/"
artifacts=$PWD/build/fuzz/artifacts
mkdir -p "$artifacts"

# 4 bytes of buffer size and up to 16 operations of 18 bytes each.
build/fuzz/tests/fuzz/fuzz_draw -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=292 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" \
    2>"$artifacts/fuzz.log" || { tail -n 60 "$artifacts/fuzz.log"; exit 1; }
grep -E '^#[0-9]+[[:space:]]+DONE' "$artifacts/fuzz.log" | tail -n 1
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$artifacts/fuzz.log"
echo "Fuzzing passed: $seconds s on a copy of tests/fuzz/corpus"
