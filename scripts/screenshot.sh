#!/bin/sh
# Writes docs/screenshot.png: the player as it runs, frame and caption included, taken on a
# private Xvfb with openbox (nothing shows on your own display). Builds what it needs.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/screenshot -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/screenshot --target tovan tovan_screenshot
mkdir -p docs
build/screenshot/tests/e2e/tovan_screenshot docs/screenshot.png
echo "wrote docs/screenshot.png"
