#!/usr/bin/env bash
# arm64.sh: cross-builds the program and its tests for Linux on arm64 and runs the whole
# suite under qemu's user-mode emulator: the dev build, the sanitizer build (without the
# leak checker, which dies under qemu) and the optimised build as released with its
# packages tested, which it leaves in build/arm64 and whose SHA-256 it prints.
#
# Installs: the arm64 architecture, the cross compiler, qemu-user and the arm64 builds of
#   SDL2, GoogleTest, Xlib and Mesa (arm64_packages in scripts/packages.sh), when missing.
# Root: only to install; another user gets the one command to run as root.
# Time: about 2.5 min on 15 cores, 12 min on 2.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage -- "$@"
source scripts/packages.sh
source scripts/parallel.sh

require_architecture arm64
require_packages "${arm64_packages[@]}"
# The time stamps in the packages are the commit's unless SOURCE_DATE_EPOCH names another.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
# The files that cpack writes into the packages are 0644 whatever the caller's umask.
umask 0022

cmake --workflow --preset arm64-dev
cmake --workflow --preset arm64-asan
cmake --workflow --preset arm64  # its last step, cpack, writes the packages

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/arm64/CMakeCache.txt)
deb=$PWD/build/arm64/veradune_${version}_arm64.deb
tarball=$PWD/build/arm64/veradune-${version}-Linux-aarch64.tar.gz
ls "$deb" "$tarball" >/dev/null
echo "The arm64 Debian package: $deb"
echo "The arm64 tarball:        $tarball"
cat "$deb.sha256" "$tarball.sha256"
