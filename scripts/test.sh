#!/bin/sh
# Installs what is missing (Debian 12, as root), builds everything and runs every test: the
# unit tests, the slide tests and the end-to-end tests under their own X servers, then on
# Wayland under sway; then the unit tests once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; then the Windows build, cross-built with mingw-w64, its tests
# under Wine in an X server of their own, and the end-to-end tests against it under Wine; then
# the browser build, built with emscripten, its page driven in headless Chromium and Firefox at
# device pixel ratios 1 and 2.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
# The end-to-end rows against the Windows build (label windows) and the browser build's rows
# (label web) run after those are built, below.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVAN_WINDOWS_PLAYER="$PWD/build/windows/tovan.exe" -DTOVAN_WEB_SITE="$PWD/build/web/site" >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j 2 -LE 'windows|wayland|web'
# The Wayland rows, on sway headless at output scale 1 and 2 (tests/wayland/README.md).
ctest --test-dir build/test --output-on-failure -L '^wayland$'

# The browser build (its libraries, then the page) goes on meanwhile, in the background: much
# of it is configure steps that use one processor. It is done before anything timed runs again.
mkdir -p build
(
  deps=$(scripts/build-web-deps.sh build/web-deps)
  cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -C "$deps" >/dev/null
  cmake --build build/web
) >build/web.log 2>&1 &
web_build=$!

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVAN_SANITIZE=ON >/dev/null
cmake --build build/sanitize --target tovan_tests
ctest --test-dir build/sanitize --output-on-failure -j 2 -L unit

scripts/build-windows-deps.sh build/windows-deps
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -C build/windows-deps/deps.cmake >/dev/null
cmake --build build/windows
web_build_status=0
wait "$web_build" || web_build_status=$?
cat build/web.log
[ "$web_build_status" -eq 0 ] || { echo "the browser build failed" >&2; exit 1; }
xvfb-run -a ctest --test-dir build/windows --output-on-failure -j 2
# Wine's server for the prefix ends once its programs have (its desktop was on that X server).
WINEPREFIX="$PWD/build/windows/wine" wineserver -w
ctest --test-dir build/test --output-on-failure -L windows

ctest --test-dir build/test --output-on-failure -L web
