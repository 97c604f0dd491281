#!/bin/sh
# Playback figures: the pacing count's accuracy, alone and under load, and the cycle rate on
# the real platform under Xvfb against memcpy. Builds Release first.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/bench --target count_accuracy cycle_rate >/dev/null
echo "== count accuracy"
build/bench/bench/count_accuracy
echo "== cycle rate"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" build/bench/bench/cycle_rate
