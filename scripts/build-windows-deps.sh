#!/bin/sh
# Builds, for the Windows cross-build, the libraries the Linux build takes from Debian: SDL2,
# libjpeg-turbo and GoogleTest, from Debian's own source packages of the very versions
# installed here, as static libraries with the mingw-w64 toolchain (cmake/).
#   scripts/build-windows-deps.sh [DIR]     (DIR: build/windows-deps)
# Each library goes to DIR/<source package>_<version>/, built once: a second run, or a run
# after another library's version changed, leaves the ones already there alone. Writes
# DIR/deps.cmake, the initial cache for configuring the player (the toolchain included):
#   cmake -S . -B build/windows -C build/windows-deps/deps.cmake
# Debian has no mingw builds of these. The sources are fetched with apt, through a private
# list of Debian's source archives, so the machine's own apt configuration stays as it is.
set -eu
cd "$(dirname "$0")/.."
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
root=${1:-build/windows-deps}
mkdir -p "$root"
root=$(cd "$root" && pwd)
jobs=$(nproc)

. scripts/debian-sources.sh  # private_apt, update_private_apt, installed_source, logged

# Builds one source package with CMake and the given options into its prefix, unless done.
# Prints the prefix.
build_package() {  # binary package installed here, CMake options...
  read -r source version <<EOF
$(installed_source "$1")
EOF
  shift
  upstream=${version#*:}        # without the epoch
  prefix=$root/${source}_$upstream
  if [ ! -f "$prefix/.built" ]; then
    echo "building $source $version for Windows" >&2
    work=$root/work/$source
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    update_private_apt
    (cd "$work" && private_apt source -qq "$source=$version" >/dev/null)
    sources=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    logged "$work/configure.log" cmake -S "$sources" -B "$work/build" -G Ninja -Wno-dev \
      --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    logged "$work/build.log" nice -n 5 cmake --build "$work/build" -j "$jobs"
    logged "$work/install.log" cmake --install "$work/build"
    mkdir -p "$prefix/licenses"
    cp "$sources/debian/copyright" "$prefix/licenses/$source.copyright"
    touch "$prefix/.built"
    rm -rf "$work"
  fi
  echo "$prefix"
}

# SDL2 with only what the show uses: video, events, timers, threads and the message box.
sdl=$(build_package libsdl2-dev -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
  -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF \
  -DSDL_DIRECTX=OFF -DSDL_WASAPI=OFF -DSDL_RENDER_D3D=OFF)
# libjpeg-turbo: the libjpeg interface the decoder uses, with its SIMD code (nasm).
jpeg=$(build_package libjpeg62-turbo-dev -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DREQUIRE_SIMD=ON)
gtest=$(build_package libgtest-dev -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON)

cat > "$root/deps.cmake" <<EOF
# Written by scripts/build-windows-deps.sh: the libraries built for Windows, and the toolchain
# they were built with.
set(CMAKE_TOOLCHAIN_FILE "$toolchain" CACHE FILEPATH "")
set(CMAKE_PREFIX_PATH "$sdl;$jpeg;$gtest" CACHE PATH "")
# The licences of the libraries linked into the player, shipped beside it.
set(TOVAN_LIBRARY_LICENSES "$sdl/licenses/libsdl2.copyright;$jpeg/licenses/libjpeg-turbo.copyright" CACHE FILEPATH "")
EOF
