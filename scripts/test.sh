#!/usr/bin/env bash
# test.sh: builds and runs the whole test suite: once plainly, once under the address,
# leak and undefined-behaviour sanitizers, and once optimised as released with the
# packages built and tested; then on the desktops users run, for Windows under Wine, for
# arm64, armhf and ppc64el under qemu and for i386 natively, and on Debian 13 (with
# riscv64 under qemu) and unstable in chroots of their own; then the benchmarks once
# each, and the hardening stages (memcheck, fuzzing, static analysis and layout).
#
# Installs: every stage's packages at once (each stage's row in scripts/packages.sh),
#   with the arm64, i386, armhf and ppc64el architectures, when missing.
# Root: to install; another user gets the one command to run as root. After that every
#   stage runs as that user, but the other releases' chroots (which need root) say so in
#   one line, and the reproducibility stage's second build runs as the same user.
# Time: about 16 min on 15 cores (22 to 25 while other work shares them) and 43 min on
#   2, the installs not included.
# Disk: about 8 GiB below build/ at the fullest, besides the packages (some 5 GiB on a
#   fresh Debian 12); the space left is given after each stage.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage -- "$@"
source scripts/packages.sh
source scripts/packaging.sh
source scripts/parallel.sh
use_all_cores

# Everything every stage needs, asked for at once, so that a user who is not root gets
# one install line for the whole run; the other architectures' packages need those
# architectures enabled first.
require_stage "${test_stages[@]}"
use_commit_time

# The space left on the disk that the build goes to, in GiB. Each stage's line gives it,
# so that a run that fills its disk shows where the space went.
free_gib() {
    df -P -BG . | awk 'NR == 2 { print $4 + 0 }'
}
# At its fullest, with the Debian 13 chroot made, a run takes about this much below
# build/ (docs/testing.md has the measures). With less free it stops where a write finds
# the disk full, so it says so before it starts.
run_gib=8
if [ "$(free_gib)" -lt "$run_gib" ]; then
    echo "test: only $(free_gib) GiB free here, and a whole run takes about $run_gib GiB" \
        "below build/: it may stop when the disk is full"
fi

# The stages in their order (test_stages in scripts/packages.sh, where each stage's row
# says what it builds, installs and runs); the first that fails ends the run.
for stage in "${test_stages[@]}"; do
    test_stage "$stage"
    start=$SECONDS
    "${stage_run[@]}"
    echo "test: the $stage stage took $((SECONDS - start)) s; $(free_gib) GiB free"
done
echo "test: every stage passed in $SECONDS s"
