#!/bin/sh
# Builds, for the browser build (WebAssembly), the libraries the Linux build takes from Debian:
# SDL2 and libjpeg-turbo, from Debian's own source packages of the very versions installed
# here, as static libraries with Debian's emscripten.
#   scripts/build-web-deps.sh [DIR]     (DIR: build/web-deps)
# Each library goes to DIR/<source package>_<version>/, built once: a second run, or a run
# after another library's version changed, leaves the ones already there alone. Writes
# DIR/deps.cmake, the initial cache for configuring the player (the toolchain included):
#   cmake -S . -B build/web -G Ninja -C build/web-deps/deps.cmake
# Neither that nor the build needs an environment variable.
#
# Debian's emscripten is used as it is, through DIR/emscripten/, so that nothing of it is
# changed and nothing is fetched:
#   config          emscripten's configuration: Debian's clang, lld and binaryen, node through
#                   the wrapper below, the cache below, frozen (emcc never builds or downloads
#                   a library: no Emscripten ports).
#   cache/          Debian's prebuilt system libraries (/usr/share/emscripten/cache) as
#                   symbolic links, less emscripten's own SDL stand-ins, whose CMake package,
#                   pkg-config files and sdl2-config would pull in the SDL2 port.
#   node            node with Debian's JavaScript modules (acorn: a node from outside Debian
#                   does not look in /usr/share/nodejs), its fetch() off (emscripten's code
#                   for node would fetch the .wasm by file name, which fails).
#   bin/            emcc, em++, emar, emranlib, em-config: Debian's, with the above, Debian's
#                   python3, and without the sanity check each run would otherwise repeat
#                   (it is made once here, as the directory is set up).
#   toolchain.cmake emscripten's own Emscripten.cmake with the above.
# The sources are fetched with apt, through a private list of Debian's source archives, so the
# machine's own apt configuration stays as it is.
set -eu
cd "$(dirname "$0")/.."
root=${1:-build/web-deps}
mkdir -p "$root"
root=$(cd "$root" && pwd)
jobs=$(nproc)
emscripten_root=/usr/share/emscripten

for needed in /usr/bin/emcc /usr/bin/node /usr/bin/python3 /usr/share/nodejs/acorn; do
  [ -e "$needed" ] || { echo "missing $needed: scripts/install-deps.sh web installs it" >&2; exit 1; }
done

# --- The toolchain ------------------------------------------------------------------------
em=$root/emscripten
# Set up again for another emscripten, or where this script sets it up otherwise (the number).
toolchain_version="$(dpkg-query -W -f='${Version}' emscripten) 2"
if [ "$(cat "$em/.version" 2>/dev/null)" != "$toolchain_version" ]; then
  rm -rf "$em"
  mkdir -p "$em/bin" "$em/cache"
  cat > "$em/node" <<'EOF'
#!/bin/sh
# node as emscripten needs it (scripts/build-web-deps.sh).
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} exec /usr/bin/node --no-experimental-fetch "$@"
EOF
  chmod +x "$em/node"
  # Debian's own configuration, and after it (the later setting wins) the wrapper and cache.
  {
    cat "$emscripten_root/.emscripten"
    cat <<EOF

# Added by scripts/build-web-deps.sh: node through the wrapper, and a cache of the build's own.
NODE_JS = '$em/node'
JS_ENGINES = [NODE_JS]
CACHE = '$em/cache'
FROZEN_CACHE = True
EOF
  } > "$em/config"
  cp -as "$emscripten_root/cache/sysroot" "$em/cache/sysroot"
  cp "$emscripten_root/cache/sysroot_install.stamp" "$em/cache/"
  rm -rf "$em/cache/sysroot/lib/cmake/SDL2" "$em/cache/sysroot/include/SDL"
  rm -f "$em/cache/sysroot/lib/pkgconfig/sdl.pc" "$em/cache/sysroot/lib/pkgconfig/sdl2.pc" \
    "$em/cache/sysroot/bin/sdl-config" "$em/cache/sysroot/bin/sdl-config.bat" \
    "$em/cache/sysroot/bin/sdl2-config" "$em/cache/sysroot/bin/sdl2-config.bat"
  for tool in emcc em++ emar emranlib em-config; do
    cat > "$em/bin/$tool" <<EOF
#!/bin/sh
EM_CONFIG='$em/config' EM_CACHE='$em/cache' EMSDK_PYTHON=/usr/bin/python3 EMCC_SKIP_SANITY_CHECK=1 exec /usr/bin/$tool "\$@"
EOF
    chmod +x "$em/bin/$tool"
  done
  # em-config answers the one question CMake asks it, where the cache is, from the
  # configuration above without starting Python: it is asked at every check of a configure.
  cat > "$em/bin/em-config" <<EOF
#!/bin/sh
[ "\$*" = CACHE ] && { echo '$em/cache'; exit 0; }
EM_CONFIG='$em/config' EM_CACHE='$em/cache' EMSDK_PYTHON=/usr/bin/python3 EMCC_SKIP_SANITY_CHECK=1 exec /usr/bin/em-config "\$@"
EOF
  # The sanity check, once: the tools named in the configuration answer as emcc expects.
  EM_CONFIG=$em/config EM_CACHE=$em/cache EMSDK_PYTHON=/usr/bin/python3 /usr/bin/emcc --check >"$em/check.log" 2>&1 ||
    { cat "$em/check.log" >&2; exit 1; }
  [ "$("$em/bin/em-config" CACHE)" = "$(EM_CONFIG=$em/config /usr/bin/em-config CACHE)" ] ||
    { echo "em-config does not name the cache $em/cache" >&2; exit 1; }
  # The versions emscripten's CMake support would otherwise ask emcc for at every check.
  emcc_says=$("$em/bin/emcc" -v 2>&1)
  clang_version=$(echo "$emcc_says" | sed -n 's/.*clang version \([0-9.]*\).*/\1/p' | head -n 1)
  emcc_version=$(echo "$emcc_says" | sed -n 's/^emcc (.*) \([0-9.]*\).*/\1/p' | head -n 1)
  [ -n "$clang_version" ] && [ -n "$emcc_version" ] || { echo "emcc -v: $emcc_says" >&2; exit 1; }
  cat > "$em/toolchain.cmake" <<EOF
# Written by scripts/build-web-deps.sh: emscripten's own toolchain file, with Debian's
# emscripten through the wrappers beside this file. The environment set here serves the
# configure step (em-config); the wrappers serve the build.
set(ENV{EM_CONFIG} "$em/config")
set(ENV{EM_CACHE} "$em/cache")
set(ENV{EMSDK_PYTHON} /usr/bin/python3)
set(ENV{EMCC_SKIP_SANITY_CHECK} 1)
set(CMAKE_C_COMPILER "$em/bin/emcc" CACHE FILEPATH "")
set(CMAKE_CXX_COMPILER "$em/bin/em++" CACHE FILEPATH "")
set(CMAKE_AR "$em/bin/emar" CACHE FILEPATH "")
set(CMAKE_RANLIB "$em/bin/emranlib" CACHE FILEPATH "")
set(CMAKE_CROSSCOMPILING_EMULATOR "$em/node" CACHE FILEPATH "")
set(EMSCRIPTEN_ROOT_PATH "$emscripten_root")
# What "emcc -v" says, which Emscripten.cmake would otherwise ask each time this file is read:
# once for the project and once more for every check.
set(CMAKE_C_COMPILER_VERSION $clang_version)
set(CMAKE_CXX_COMPILER_VERSION $clang_version)
set(EMSCRIPTEN_VERSION $emcc_version)
set(_web_path "\$ENV{PATH}")
set(ENV{PATH} "$em/bin:\$ENV{PATH}")  # Emscripten.cmake runs em-config by name
include("$emscripten_root/cmake/Modules/Platform/Emscripten.cmake")
set(ENV{PATH} "\${_web_path}")
EOF
  echo "$toolchain_version" > "$em/.version"
fi
toolchain=$em/toolchain.cmake

. scripts/debian-sources.sh  # private_apt, update_private_apt, installed_source, logged

# Builds one source package with CMake and the given options into its prefix, unless done:
# only `target`, installed by `install_library` (a function of the caller's). Prints the
# prefix.
build_package() {  # binary package installed here, target, install function, CMake options...
  read -r source version <<EOF
$(installed_source "$1")
EOF
  target=$2
  install_library=$3
  shift 3
  upstream=${version#*:}  # without the epoch
  prefix=$root/${source}_$upstream
  if [ ! -f "$prefix/.built" ]; then
    echo "building $source $version for the web" >&2
    start=$(date +%s)
    work=$root/work/$source
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    update_private_apt
    (cd "$work" && private_apt source -qq "$source=$version" >/dev/null)
    sources=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    fetched=$(date +%s)
    logged "$work/configure.log" nice -n 5 cmake -S "$sources" -B "$work/build" -G Ninja -Wno-dev \
      --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    configured=$(date +%s)
    logged "$work/build.log" nice -n 5 cmake --build "$work/build" -j "$jobs" --target "$target"
    mkdir -p "$prefix/licenses"
    "$install_library" "$sources" "$work/build" "$prefix"
    cp "$sources/debian/copyright" "$prefix/licenses/$source.copyright"
    touch "$prefix/.built"
    echo "built $source in $(($(date +%s) - start)) s: configure $((configured - fetched)) s," \
      "compile $(($(date +%s) - configured)) s" >&2
    rm -rf "$work"
  fi
  echo "$prefix"
}

# SDL2 with only what the show uses: video (the emscripten driver, whose window surface is
# drawn on a 2D canvas), events and timers; no threads, audio, joystick, GL or renderer. Its
# installed form, CMake package included, is what the player finds; only the programs
# installed beside it (sdl2-config) are left out.
# SDL's configure step makes some 300 checks. Each is a small program, which emscripten would
# link, running its JavaScript compiler, for about a second: most of the library's build
# time. The checks compile only (CMAKE_TRY_COMPILE_TARGET_TYPE): whether a header, a flag or
# a declared symbol is there is a question for the compiler, and a symbol that were declared
# and not defined would fail the player's own link, not go unseen. The one check a compiler
# cannot answer, whether iconv is a library of its own, is answered: emscripten has none (its
# C library has iconv). The SDL_config.h and link interface made so are the same as those of
# checks that link.
install_sdl() {  # sources, build, prefix
  logged "$2/install.log" cmake --install "$2"
  rm -rf "$3/bin"
}
sdl=$(build_package libsdl2-dev SDL2-static install_sdl \
  -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DHAVE_LIBICONV=OFF \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
  -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
  -DSDL_LOADSO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF)

# libjpeg-turbo: the libjpeg interface the decoder uses, in C (WebAssembly has no SIMD code of
# its), without TurboJPEG. Only the library is built: its programs serve nothing here.
install_jpeg() {  # sources, build, prefix
  mkdir -p "$3/lib" "$3/include"
  cp "$2/libjpeg.a" "$3/lib/"
  cp "$2/jconfig.h" "$1/jpeglib.h" "$1/jmorecfg.h" "$1/jerror.h" "$3/include/"
}
jpeg=$(build_package libjpeg62-turbo-dev jpeg-static install_jpeg \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DWITH_SIMD=OFF \
  -DREQUIRE_SIMD=OFF)

cat > "$root/deps.cmake" <<EOF
# Written by scripts/build-web-deps.sh: the libraries built for the web, and the toolchain
# they were built with.
set(CMAKE_TOOLCHAIN_FILE "$toolchain" CACHE FILEPATH "")
set(CMAKE_PREFIX_PATH "$sdl" CACHE PATH "")
# The toolchain confines searches to emscripten's system root: the libraries are roots too.
set(CMAKE_FIND_ROOT_PATH "$sdl;$jpeg" CACHE PATH "")
set(JPEG_INCLUDE_DIR "$jpeg/include" CACHE PATH "")
set(JPEG_LIBRARY "$jpeg/lib/libjpeg.a" CACHE FILEPATH "")
# The licences of the libraries linked into the player, shipped beside it.
set(TOVAN_LIBRARY_LICENSES "$sdl/licenses/libsdl2.copyright;$jpeg/licenses/libjpeg-turbo.copyright" CACHE FILEPATH "")
EOF
echo "$root/deps.cmake"
