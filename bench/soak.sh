#!/bin/sh
# Soak: random input against the real player on its own X server for a while (600 s unless
# told), then the figures: cycles, commands, key-to-screen latency, memory, crashes. Builds
# the player and the end-to-end harness first (the soak drives the player with it).
#   bench/soak.sh [seconds] [seed]
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build/soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build/soak --target soak tovan >/dev/null
build/soak/bench/soak "${1:-600}" "${2:-1}"
