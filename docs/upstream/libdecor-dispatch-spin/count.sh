#!/bin/bash
# count.sh [ROUNDS] [AT_ONCE]: ROUNDS times (default 20), starts a headless weston and
# AT_ONCE copies of ./repro on it (default 12), waits until each has printed "shown"
# (at most 10 s), ends weston with SIGTERM, and counts the copies still running 10 s
# later, which it then ends with SIGKILL.
rounds=${1:-20}; at_once=${2:-12}
spun=0; started=0
out=$(mktemp -d)
export XDG_RUNTIME_DIR=$out
for round in $(seq "$rounds"); do
    weston --backend=headless --socket=repro-0 --idle-time=0 >"$out/weston.log" 2>&1 &
    weston=$!
    for i in $(seq 100); do [ -S "$out/repro-0" ] && break; sleep 0.1; done
    pids=()
    for i in $(seq "$at_once"); do
        WAYLAND_DISPLAY=repro-0 SDL_VIDEODRIVER=wayland ./repro >"$out/$i" 2>&1 &
        pids+=($!)
    done
    for t in $(seq 100); do
        [ "$(cat "$out"/[0-9]* | grep -cx shown)" -ge "$at_once" ] && break
        sleep 0.1
    done
    kill -TERM "$weston"
    wait "$weston"
    sleep 10
    for pid in "${pids[@]}"; do
        if [ "$(ps -o stat= -p "$pid")" != "" ] && ! ps -o stat= -p "$pid" | grep -q Z; then
            spun=$((spun + 1))
            kill -KILL "$pid"
        fi
        wait "$pid" 2>/dev/null
    done
    started=$((started + at_once))
done
rm -rf "$out"
echo "$spun of $started starts were still running 10 s after the compositor ended"
