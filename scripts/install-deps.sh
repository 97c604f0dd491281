#!/bin/sh
# Installs what building (with "web", the browser build too; with "test", testing it all)
# needs on Debian 12, as root. Installs only what is missing, so a second run costs a second.
#   scripts/install-deps.sh [run|web|test]
set -eu

# Building and running the player (Xlib's headers: the player reports a lost X server itself;
# xcb's shared memory extension and Xlib's xcb connection: the window's surface passed to the
# server by file descriptor, and read by the server early; libwayland's client library: the
# window's surface in the player's own shared memory on a Wayland desktop).
run_packages="cmake ninja-build g++ pkg-config libsdl2-dev libjpeg62-turbo-dev libx11-dev
  libx11-xcb-dev libxcb-shm0-dev libwayland-dev zlib1g-dev"

# The Wayland rows (tests/wayland): sway (headless, its pixman renderer) and grim for the
# pictures; the harness's client of the compositor's virtual input and screen copies
# (libwayland-dev with wayland-scanner, libxkbcommon-dev for the key map, xkb-data through it),
# nlohmann-json3-dev for sway's window tree, debian-archive-keyring for fetching the wlroots
# protocols from Debian's source package; EGL with Mesa's software driver for the harness's
# stand-in player, whose window SDL 2.26 gives an EGL surface although it draws without one.
wayland_test_packages="sway grim libwayland-dev libxkbcommon-dev nlohmann-json3-dev debian-archive-keyring
  libegl1 libegl-mesa0 libgl1-mesa-dri"

# Testing: GoogleTest, and a real X server, window managers (openbox; fluxbox, which tells a
# window where it is at other moments) and input for the end-to-end tests, with socat to reach
# the server through a relay as some X proxies do; valgrind for the player under memcheck,
# strace to see the programs it starts; the desktop file validators, what cpack needs to build
# the Debian package (dpkg-shlibdeps from dpkg-dev finds its dependencies, in the files that
# file says are programs), and lintian to judge it.
test_packages="libgtest-dev xvfb xauth openbox fluxbox xdotool x11-utils libxtst-dev socat valgrind
  strace desktop-file-utils appstream dpkg-dev file lintian $wayland_test_packages"

# The Windows build and its tests: the mingw-w64 cross-compiler, nasm for libjpeg-turbo's SIMD
# code, icotool for the program's icon, and Wine to run it all (dpkg-dev, above, unpacks the
# source packages the Windows libraries are built from).
windows_packages="g++-mingw-w64-x86-64-posix nasm icoutils wine wine64"

# The browser build (scripts/web.sh): Debian's emscripten, and dpkg-dev and Debian's archive
# keys to fetch and unpack the source packages SDL2 and libjpeg-turbo are built from
# (scripts/build-web-deps.sh), which the run packages above name by version. Its tests and benchmark drive the page in Debian's chromium
# over its DevTools protocol, its tests in Debian's firefox-esr too, over WebDriver BiDi (both
# in JSON: nlohmann-json), read its captures with libpng, and see its text in DejaVu Sans.
web_packages="emscripten dpkg-dev debian-archive-keyring"
web_test_packages="chromium firefox-esr nlohmann-json3-dev libpng-dev fonts-dejavu-core"

packages=$run_packages
case "${1:-run}" in
  web) packages="$packages $web_packages" ;;
  test) packages="$packages $test_packages $windows_packages $web_packages $web_test_packages" ;;
esac

missing=""
for package in $packages; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing="$missing $package"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages:$missing; run this as root, or install them with apt-get" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086  # the list is meant to split into words
apt-get install -y -qq --no-install-recommends $missing
