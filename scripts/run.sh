#!/usr/bin/env bash
# run.sh: builds the program and starts it. On a desktop it just opens the window. With
# no display it runs the program on a virtual X display, saves a screenshot of its
# window to build/release/veradune.png, closes the window as a user would and reports
# the exit status.
#
# Installs: g++, make, cmake and libsdl2-dev; with no display also xvfb, libx11-dev,
#   libxdamage-dev and imagemagick (each when missing).
# Root: only to install; another user gets the one command to run as root, and then runs
#   this again.
# Time: about 20 s on 15 cores from a fresh clone, the installs included.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage -- "$@"
source scripts/packages.sh
source scripts/parallel.sh
source scripts/xvfb.sh
use_all_cores

headless=1
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && headless=0

if [ $headless = 0 ]; then
    require_packages "${build_packages[@]}"
else
    require_packages "${build_packages[@]}" "${screenshot_packages[@]}"
fi

cmake --workflow --preset release
build=$PWD/build/release
if [ $headless = 0 ]; then
    exec "$build/veradune"
fi

work=$(mktemp -d)
program=
server=
finish() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

start_xvfb "$work"
server=$xvfb_pid
export DISPLAY=$xvfb_display

SDL_VIDEODRIVER=x11 "$build/veradune" >"$work/stdout" &
program=$!
if ! window=$("$build/veradune-xwin" find Veradune 20); then
    wait "$program" && status=0 || status=$?
    program=
    cat "$work/stdout"
    echo "veradune opened no window; exit status $status"
    exit 1
fi
sleep 0.5  # drawn into already; let a few whole frames go by
import -window "$window" "$build/veradune.png"
"$build/veradune-xwin" close "$window"
wait "$program" && status=0 || status=$?
program=
cat "$work/stdout"
echo "Screenshot of the window: $build/veradune.png"
echo "veradune exited with status $status"
