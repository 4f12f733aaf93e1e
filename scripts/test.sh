#!/usr/bin/env bash
# test.sh: builds and runs the whole test suite: once plainly, once under the address,
# leak and undefined-behaviour sanitizers, and once optimised as released with the
# packages built and tested; then on the desktops users run, for Windows under Wine, for
# arm64, armhf and ppc64el under qemu and for i386 natively, and on Debian 13 and unstable
# in chroots of their own; then the benchmarks once each, and the hardening stages
# (memcheck, fuzzing, static analysis and layout).
#
# Installs: every stage's packages at once (test_packages in scripts/packages.sh), with
#   the arm64, i386, armhf and ppc64el architectures, when missing.
# Root: to install; another user gets the one command to run as root. After that every
#   stage runs as that user, but the other releases' chroots (which need root) say so in
#   one line, and the reproducibility stage's second build runs as the same user.
# Time: about 21 min on 15 cores and 45 min on 2, the installs not included.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage -- "$@"
source scripts/packages.sh
source scripts/parallel.sh

# Everything every stage below needs, asked for at once, so that a user who is not root
# gets one install line for the whole run; the other architectures' packages need those
# architectures enabled first.
for arch in "${cross_architectures[@]}"; do
    require_architecture "$arch"
done
require_packages "${test_packages[@]}"
# Every package's time stamps are the commit's, unless SOURCE_DATE_EPOCH names another time.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

cmake --workflow --preset dev
cmake --workflow --preset asan
cmake --workflow --preset ci
scripts/desktops.sh  # sway, KWin, mutter, xfwm4, i3: each started headless
scripts/windows.sh  # built for Windows with MinGW-w64, tested under Wine, the zip
scripts/cross.sh --all  # the suites for arm64, i386, armhf, ppc64el (riscv64), side by side
scripts/reproducible.sh  # every package built twice under other conditions: the same bytes
scripts/releases.sh  # run.sh and the dev, asan and ci suites on Debian 13 and unstable
scripts/bench.sh --brief  # the benchmarks still build and run: each once, briefly

# --- Hardening stages -------------------------------------------------------------------
# Memcheck of the real program, the fuzzer, then static analysis and layout; lint comes
# last so that a layout finding never hides a failing test. Each stage also runs alone.
scripts/valgrind.sh  # veradune under memcheck, 300 frames on dummy and on Xvfb
scripts/fuzz.sh      # libFuzzer on the drawing primitives for FUZZ_SECONDS (60)
scripts/lint.sh      # clang-tidy, cppcheck, clang-format --dry-run
# --- End of hardening stages ------------------------------------------------------------
