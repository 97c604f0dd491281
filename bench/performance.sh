#!/bin/sh
# The player's performance figures, each beside its peer measured in the same run:
#   1. start-up: exec to slide 1 on the X server, against feh showing slide 1 alone;
#   2. frames: cycles a second with no count, against memcpy of one visible frame;
#   3. memory: peak resident size, against the 24 slides at 4 bytes a pixel and feh keeping all
#      24 decoded;
#   4. latency: key press to the changed slide on screen at k = 10,000 (a ~10 ms cycle);
#   5. count accuracy: measured / planned length of the pacing count, alone and under load;
#   6. the same of the Windows build (cross-built with mingw-w64), under Wine.
#   7. the window at the desktop's scale: cycles a second at scale 2 and 1.5 against memcpy of
#      one such frame; start-up and peak resident size at scale 2 against scale 1.
#   8. on Wayland (sway headless) against X11 (Xvfb) at scales 1 and 2: start-up, peak resident
#      size, slides a second on the display at both ends of the pointer's pace; peak resident
#      size under weston's GL renderer too, which copies the buffers it is given.
# Builds Release first; installs feh and weston (as root) if missing. Usage: bench/performance.sh [runs]
set -eu
cd "$(dirname "$0")/.."
runs=${1:-21}
scripts/install-deps.sh test
for tool in feh weston; do
  if ! command -v "$tool" >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$tool" >/dev/null
  fi
done
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build/bench --target tovan peer_compare cycle_rate count_accuracy wayland_compare >/dev/null
echo "== 1, 3, 4: start-up, memory, latency (against feh)"
build/bench/bench/peer_compare slides "$runs"
echo "== 2: frames (five runs: on a shared machine one run can land beside a busy core)"
for run in 1 2 3 4 5; do
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" build/bench/bench/cycle_rate | tr '\n' ' '
  echo
done
echo "== 5: count accuracy"
build/bench/bench/count_accuracy
echo "== 6: count accuracy of the Windows build, under Wine"
scripts/build-windows-deps.sh build/windows-deps
cmake -S . -B build/bench-windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -C build/windows-deps/deps.cmake >/dev/null
cmake --build build/bench-windows --target count_accuracy >/dev/null
tests/windows/run_under_wine.sh build/bench-windows/wine build/bench-windows/bench/count_accuracy.exe

echo "== 7: at the desktop's scale (Xft.dpi 192 and 144, on a 2560 x 1600 screen)"
for dpi in 192 144; do
  for run in 1 2 3; do
    xvfb-run -a -s "-screen 0 2560x1600x24 -nolisten tcp" build/bench/bench/cycle_rate $dpi | tr '\n' ' '
    echo
  done
done
build/bench/bench/peer_compare slides "$runs" scales

echo "== 8: on Wayland against X11"
build/bench/bench/wayland_compare 9
