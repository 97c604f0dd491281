#!/bin/sh
# Installs what is missing (Debian 12, as root), builds the player and starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/release --target tovan
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "built build/release/tovan; there is no display here to show it on: start it from a desktop session" >&2
  exit 1
fi
exec build/release/tovan
