#!/bin/sh
# Installs what is missing (Debian 12, as root), builds the player for the browser into
# build/web/site/ (a folder for any static host: README.md, "In a browser") and serves it on
# http://127.0.0.1:8000/ for a try; with --no-serve, only builds.
#   scripts/web.sh [--no-serve]
# The first run also builds SDL2 and libjpeg-turbo for the browser (scripts/build-web-deps.sh),
# once for each version.
set -eu
cd "$(dirname "$0")/.."
serve=yes
case "${1:-}" in
  "") ;;
  --no-serve) serve="" ;;
  *) echo "usage: scripts/web.sh [--no-serve]" >&2; exit 2 ;;
esac
scripts/install-deps.sh web
deps=$(scripts/build-web-deps.sh build/web-deps)
cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -C "$deps" >/dev/null
nice -n 5 cmake --build build/web
echo "built build/web/site/"
[ -n "$serve" ] || exit 0
echo "serving it on http://127.0.0.1:8000/ (Ctrl+C ends it)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web/site
