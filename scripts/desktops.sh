#!/usr/bin/env bash
# desktops.sh: the program on the desktops that users run, each started headless by its
# test: sway, KWin and mutter on Wayland, and xfwm4, i3, kwin_x11 and mutter's X11 mode
# on Xvfb (the desktop preset, the dev build with the desktop tests). Installs the
# desktops and what the build needs when run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/parallel.sh

require_packages "${suite_packages[@]}" "${desktop_packages[@]}"
cmake --workflow --preset desktop
