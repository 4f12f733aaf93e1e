#!/usr/bin/env bash
# arm64.sh: the arm64 stage of cross.sh: cross-builds the program and its tests for Linux
# on arm64 and runs the whole suite under qemu's user-mode emulator: the dev build, the
# sanitizer build (without the leak checker, which dies under qemu) and the optimised
# build as released with its packages tested, which it leaves in build/arm64 and whose
# SHA-256 it prints.
#
# Installs: the arm64 architecture, the cross compiler, qemu-user and the arm64 builds of
#   SDL2, GoogleTest, Xlib and Mesa (cross_packages in scripts/packages.sh), when missing.
# Root: only to install; another user gets the one command to run as root.
# Time: about 2.5 min on 15 cores, 12 min on 2.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage -- "$@"
exec scripts/cross.sh arm64
