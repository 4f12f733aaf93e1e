#!/usr/bin/env bash
# valgrind.sh: runs the real veradune under valgrind's memcheck for a fixed number of
# frames and a close, headless: on the dummy video driver, and in a window on a private
# Xvfb server, both with the software renderer. Fails on any invalid read or write, use
# of uninitialised memory, or leak (definite, indirect or possible) that
# tests/system/valgrind.supp does not name, and when the run does not draw its frames and
# shut down normally. The preloaded recorder (tests/harness/sdlspy.cpp) pushes the quit
# event at a fixed poll, so every run ends the same way, and logs the calls that prove it.
#
# Installs: valgrind and the suites' build packages, when missing.
# Root: only to install; another user gets the one command to run as root.
# Time: about 10 s once the dev build is there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/usage.sh
usage -- "$@"
source scripts/packages.sh
source scripts/parallel.sh
source scripts/xvfb.sh
use_all_cores

require_stage valgrind

frames=${VALGRIND_FRAMES:-300}
cmake --preset dev >/dev/null
cmake --build --preset dev --target veradune sdlspy
build=$PWD/build/dev

work=$(mktemp -d)
server=
finish() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

# One memcheck run of veradune with the environment given as arguments.
check() {
    local name=$1
    shift
    local status=0
    echo "valgrind: $name, $frames frames"
    # The tests' own run, written out in shell: the program as VeraduneLaunch
    # (tests/harness/program_launch.cpp) starts it with the software renderer, and the
    # recorder preloaded and given the variables of sdlspy.h as Recording
    # (tests/harness/recording.cpp) gives them; a change to either is made here too.
    # ld.so splits LD_PRELOAD at spaces: the recorder is named from the checkout.
    env "$@" SDL_RENDER_DRIVER=software LD_PRELOAD=build/dev/tests/harness/libsdlspy.so \
        SDLSPY_EVENTS="$frames quit" SDLSPY_LOG="$work/$name.calls" \
        timeout 300 valgrind --quiet --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite,indirect,possible \
        --errors-for-leak-kinds=definite,indirect,possible \
        --suppressions=tests/system/valgrind.supp --child-silent-after-fork=yes --num-callers=40 \
        "$build/veradune" >"$work/$name.out" 2>"$work/$name.log" || status=$?
    local presents
    presents=$(grep -c '^SDL_RenderPresent' "$work/$name.calls" || true)
    if [ "$status" -ne 0 ] || [ -s "$work/$name.out" ] || [ "$presents" -lt "$frames" ] ||
        [ "$(tail -n 1 "$work/$name.calls")" != SDL_Quit ]; then
        echo "valgrind: $name failed: status $status, $presents frames presented"
        echo "--- standard output"; cat "$work/$name.out"
        echo "--- valgrind"; cat "$work/$name.log"
        exit 1
    fi
    echo "valgrind: $name clean, $presents frames, shut down, status 0"
}

check dummy SDL_VIDEODRIVER=dummy

start_xvfb "$work"
server=$xvfb_pid
check x11 SDL_VIDEODRIVER=x11 DISPLAY="$xvfb_display" SDL_FRAMEBUFFER_ACCELERATION=0
echo "valgrind: passed"
