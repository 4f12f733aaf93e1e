#!/usr/bin/env bash
# desktops.sh: the program on the desktops that users run, each started headless by its
# test: the Wayland compositors and the X11 window managers of the desktops' table
# (tests/desktop/desktops.cpp), in the desktop preset, the dev build with the desktop tests.
#
# Installs: the desktops and what their tests use (desktop_packages in
#   scripts/packages.sh) and the suites' build packages, when missing.
# Root: only to install; another user gets the one command to run as root.
# Time: about 35 s on 15 cores, 75 s on 2.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage -- "$@"
source scripts/packages.sh
source scripts/parallel.sh
use_all_cores

require_stage desktops
cmake --workflow --preset desktop
