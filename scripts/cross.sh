#!/usr/bin/env bash
# cross.sh ARCH: cross-builds the program and its tests for Linux on another processor,
# ARCH a Debian architecture (arm64, i386, armhf, ppc64el, riscv64), and runs the suites
# there: natively where this machine runs its programs itself (i386 on x86-64), under
# qemu's user-mode emulator otherwise. Each runs the dev build and the optimised build
# as released with its packages tested, which it leaves in build/ARCH and whose SHA-256 it
# prints. arm64 and i386 also run the sanitizer build (arm64's under qemu without the leak
# checker, which dies there); armhf does not, as AddressSanitizer fails a check of its own
# under qemu-arm and hangs. Enables the architecture and installs what is missing when run
# as root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/parallel.sh

# --all: every architecture of cross_architectures (packages.sh), side by side where
# there are cores for it, each with its share of them for its tests and its output in a
# log that is printed when it ends; one after another, as they print, on fewer cores.
if [ "${1:-}" = --all ]; then
    for arch in "${cross_architectures[@]}"; do
        require_architecture "$arch"
    done
    require_packages "${cross_architecture_packages[@]}"
    count=${#cross_architectures[@]}
    failed=()
    if [ "$(nproc)" -lt 8 ]; then
        for arch in "${cross_architectures[@]}"; do
            start=$SECONDS
            "$0" "$arch" || failed+=("$arch")
            echo "The $arch stage took $((SECONDS - start)) s"
        done
    else
        mkdir -p build
        share=$((($(nproc) + count - 1) / count))
        declare -A stage_pid
        for arch in "${cross_architectures[@]}"; do
            (
                begun=$SECONDS
                status=0
                CTEST_PARALLEL_LEVEL=$share "$0" "$arch" || status=$?
                echo "The $arch stage took $((SECONDS - begun)) s"
                exit $status
            ) >"build/cross-$arch.log" 2>&1 &
            stage_pid[$arch]=$!
        done
        start=$SECONDS
        echo "Cross stages side by side, $share tests at once each: ${cross_architectures[*]}"
        for arch in "${cross_architectures[@]}"; do
            wait "${stage_pid[$arch]}" || failed+=("$arch")
        done
        for arch in "${cross_architectures[@]}"; do
            echo "--- The $arch stage (build/cross-$arch.log) ---"
            cat "build/cross-$arch.log"
        done
        echo "The cross stages took $((SECONDS - start)) s side by side"
    fi
    if [ ${#failed[@]} -ne 0 ]; then
        echo "Failed: the ${failed[*]} stage(s)"
        exit 1
    fi
    exit 0
fi

arch=${1:-}
case $arch in
arm64 | i386) presets=("$arch-dev" "$arch-asan" "$arch") ;;
armhf | ppc64el | riscv64) presets=("$arch-dev" "$arch") ;;
*)
    echo "Usage: scripts/cross.sh ARCH | --all, ARCH one of arm64, i386, armhf, ppc64el, riscv64" >&2
    exit 2
    ;;
esac

# Debian 12's archive has no riscv64: enabling the architecture there would leave apt
# with an architecture that it finds nothing for.
if [[ " ${cross_architectures[*]} " != *" $arch "* ]]; then
    echo "This release's archive has no $arch packages; on Debian 12, riscv64 is built in a"
    echo "Debian 13 chroot: scripts/releases.sh --shell trixie 'scripts/cross.sh $arch'"
    exit 1
fi
require_architecture "$arch"
read -r -a packages <<<"$(cross_packages "$arch")"
require_packages "${packages[@]}"
# The time stamps in the packages are the commit's unless SOURCE_DATE_EPOCH names another.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
# The files that cpack writes into the packages are 0644 whatever the caller's umask.
umask 0022

for preset in "${presets[@]}"; do
    cmake --workflow --preset "$preset"  # the last preset's last step, cpack, writes the packages
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "build/$arch/CMakeCache.txt")
deb=$PWD/build/$arch/veradune_${version}_$arch.deb
# The tarball is named after the processor, as uname -m names it (aarch64, i686, ...).
tarball=$(ls "$PWD/build/$arch/veradune-${version}-Linux-"*.tar.gz)
ls "$deb" >/dev/null
echo "The $arch Debian package: $deb"
echo "The $arch tarball:        $tarball"
cat "$deb.sha256" "$tarball.sha256"
