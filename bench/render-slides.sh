#!/bin/sh
# Slide rendering figures: the wall time of rendering all 24 slides and the contact sheet, as
# `render_slides` does for the committed ones, in a Release build, with both thread counts.
# Builds first; writes into a temporary directory, never into slides/.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build/bench-render -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/bench-render --target render_slides >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for threads in 2 1; do
  start=$(date +%s%N)
  build/bench-render/tools/render_slides --out "$out" --sheet "$out/sheet.png" --threads "$threads" >/dev/null
  end=$(date +%s%N)
  echo "render_slides, 24 slides, $threads thread(s): $(( (end - start) / 1000000 )) ms wall"
done
ls -l "$out"/*.jpg | awk '{ print $5 }' | sort -n | sed -n '1p;$p' | tr '\n' ' ' |
  awk '{ print "slide sizes: smallest " $1 " bytes, largest " $2 " bytes" }'
