#!/bin/bash
# count.sh [STARTS] [AT_ONCE]: starts ./repro STARTS times (default 1000), AT_ONCE at a
# time (default 12), each under a 10 s limit, and prints how many never printed "shown".
starts=${1:-1000}; at_once=${2:-12}
hung=0; done=0
out=$(mktemp -d)
while [ "$done" -lt "$starts" ]; do
    pids=()
    for i in $(seq "$at_once"); do
        timeout -s KILL 10 ./repro >"$out/$i" 2>&1 &
        pids+=($!)
    done
    for i in $(seq "$at_once"); do
        wait "${pids[$((i - 1))]}"
        grep -qx shown "$out/$i" || hung=$((hung + 1))
    done
    done=$((done + at_once))
done
rm -rf "$out"
echo "$hung of $done starts never showed the window"
