#!/bin/sh
# Builds the player's page (scripts/web.sh --no-serve) and the benchmark's driver, then prints
# the page's weight, its start-up against a plain page that decodes the same slides with the
# browser's own decoder, the start-up run's pace and its pixels against the desktop build's
# (bench/web_startup.cc).
#   bench/web.sh [rounds]
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/web.sh --no-serve >/dev/null
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVAN_WEB_SITE="$PWD/build/web/site" >/dev/null
nice -n 5 cmake --build build/bench --target web_startup >/dev/null
exec build/bench/bench/web_startup "$@"
