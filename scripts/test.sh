#!/bin/sh
# Installs what is missing (Debian 12, as root), builds everything and runs every test:
# the unit tests, the slide tests and the end-to-end tests under their own X servers.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j 2
