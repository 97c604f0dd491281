# Cross-building for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix).
# Used for the player and for the libraries it links (scripts/build-windows-deps.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOVAN_MINGW x86_64-w64-mingw32)
# The POSIX thread model: the player decodes its slides on std::thread workers, which GCC 12's
# win32 model does not offer.
set(CMAKE_C_COMPILER ${TOVAN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVAN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVAN_MINGW}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

# Every program is linked whole: the C and C++ runtimes and the POSIX threads library would
# otherwise be DLLs (libwinpthread-1.dll and others) that Windows does not have.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Headers and libraries come from the mingw-w64 tree and the prefixes given in
# CMAKE_PREFIX_PATH, never from the build machine's own (which has a libjpeg.a too).
set(CMAKE_FIND_ROOT_PATH /usr/${TOVAN_MINGW} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
