#!/usr/bin/env bash
# cross.sh ARCH: cross-builds the program and its tests for Linux on another processor,
# ARCH a Debian architecture (arm64, i386, armhf, ppc64el, riscv64), and runs the suites
# there: natively where this machine runs its programs itself (i386 on x86-64), under
# qemu's user-mode emulator otherwise. Each runs the dev build and the optimised build
# as released with its packages tested, which it leaves in build/ARCH and whose SHA-256 it
# prints. arm64 and i386 also run the sanitizer build (arm64's under qemu without the leak
# checker, which dies there); armhf does not, as AddressSanitizer fails a check of its own
# under qemu-arm and hangs. riscv64 is built only from Debian 13 on, whose archive has it.
#
#   scripts/cross.sh ARCH    one architecture
#   scripts/cross.sh --all   every architecture this release has, side by side
#
# Installs: ARCH's architecture, its cross compiler, qemu-user and ARCH's builds of SDL2,
#   GoogleTest, Xlib and Mesa (cross_packages in scripts/packages.sh), when missing.
# Root: only to install; another user gets the one command to run as root.
# Time: --all about 4 min on 15 cores, 17 min on 2; one architecture 1 to 3 min on 15.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage --all ARCH... -- "$@"
source scripts/packages.sh
source scripts/packaging.sh
source scripts/parallel.sh
use_all_cores
read -r -a architectures <<<"$(cross_architectures)"

# --all: every architecture of cross_architectures (packages.sh). Where there are cores
# for it, in two lanes side by side, each running its tests on every core: arm64, whose
# sanitizer suite under qemu takes about as long as all the others' stages together, and
# the other architectures one after another; each lane's output goes to a log that is
# printed when both have ended. On fewer cores, one after another, as they print.
if [ "${1:-}" = --all ]; then
    require_stage cross
    # Runs the stages named one after another, each to its end, and prints its time; fails
    # when any did.
    run_stages() {
        local arch begun status=0
        for arch in "$@"; do
            begun=$SECONDS
            "$0" "$arch" || { status=1; echo "The $arch stage FAILED"; }
            echo "The $arch stage took $((SECONDS - begun)) s"
        done
        return $status
    }
    start=$SECONDS
    status=0
    others=()
    for arch in "${architectures[@]}"; do
        [ "$arch" = arm64 ] || others+=("$arch")
    done
    if [ "$(nproc)" -lt 8 ]; then
        run_stages "${architectures[@]}" || status=1
    else
        mkdir -p build
        echo "Cross stages in two lanes side by side: arm64, and ${others[*]}"
        run_stages arm64 >build/cross-arm64.log 2>&1 &
        first=$!
        run_stages "${others[@]}" >build/cross-others.log 2>&1 &
        second=$!
        wait $first || status=1
        wait $second || status=1
        for log in build/cross-arm64.log build/cross-others.log; do
            echo "--- $log ---"
            cat "$log"
        done
    fi
    echo "The cross stages took $((SECONDS - start)) s"
    exit $status
fi

arch=${1:-}
# ARCH's presets in their order (cross_presets in packages.sh); none for another name.
read -r -a presets <<<"$(cross_presets "$arch")"
if [ ${#presets[@]} -eq 0 ]; then
    echo "Usage: scripts/cross.sh ARCH | --all, ARCH one of arm64, i386, armhf, ppc64el, riscv64" >&2
    exit 2
fi

# Debian 12's archive has no riscv64: enabling the architecture there would leave apt
# with an architecture that it finds nothing for.
if [[ " ${architectures[*]} " != *" $arch "* ]]; then
    echo "This release's archive has no $arch packages; on Debian 12, riscv64 is built in a"
    echo "Debian 13 chroot: scripts/releases.sh --shell trixie 'scripts/cross.sh $arch'"
    exit 1
fi
require_presets "${presets[@]}"
# The time stamps in the packages are the commit's, and their files 0644 and 0755.
use_commit_time
use_package_umask

for preset in "${presets[@]}"; do
    cmake --workflow --preset "$preset"  # the last preset's last step, cpack, writes the packages
done

version=$(project_version "build/$arch")
deb=$PWD/build/$arch/veradune_${version}_$arch.deb
# The tarball is named after the processor, as uname -m names it (aarch64, i686, ...).
tarball=$(ls "$PWD/build/$arch/veradune-${version}-Linux-"*.tar.gz)
ls "$deb" >/dev/null
echo "The $arch Debian package: $deb"
echo "The $arch tarball:        $tarball"
cat "$deb.sha256" "$tarball.sha256"
