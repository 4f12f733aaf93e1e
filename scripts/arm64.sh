#!/usr/bin/env bash
# arm64.sh: the arm64 stage of cross.sh: cross-builds the program and its tests for Linux
# on arm64 and runs the whole suite under qemu's user-mode emulator: the dev build, the
# sanitizer build (without the leak checker, which dies under qemu) and the optimised
# build as released with its packages tested, which it leaves in build/arm64 and whose
# SHA-256 it prints. Enables the arm64 architecture and installs what is missing when run
# as root.
exec "$(dirname "$0")/cross.sh" arm64 "$@"
