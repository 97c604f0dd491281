#!/bin/sh
# Installs what is missing (Debian 12, as root), builds everything and runs every test: the
# unit tests, the slide tests and the end-to-end tests under their own X servers; then the unit
# tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer; then the Windows
# build, cross-built with mingw-w64, and its tests under Wine in an X server of their own.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j 2

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVAN_SANITIZE=ON >/dev/null
cmake --build build/sanitize --target tovan_tests
ctest --test-dir build/sanitize --output-on-failure -j 2 -L unit

scripts/build-windows-deps.sh build/windows-deps
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -C build/windows-deps/deps.cmake \
  --toolchain cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build build/windows
xvfb-run -a ctest --test-dir build/windows --output-on-failure -j 2
