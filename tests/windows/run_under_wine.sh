#!/bin/sh
# Runs a Windows program under Wine, in a Wine prefix that the build tree keeps:
#   run_under_wine.sh PREFIX PROGRAM [ARGUMENTS...]
# The prefix is made once, on first use (wineboot, some 10 to 20 s), under a lock so that
# tests started together make it only once. The program's windows go to $DISPLAY.
set -eu
prefix=$(realpath -m "$1")  # Wine wants it absolute
shift
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET runtime and no browser engine: the show needs neither, and Wine would offer to
# download them while it makes the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The 64-bit loader itself: the `wine` wrapper looks for the 32-bit one first and says so.
wine=/usr/lib/wine/wine64
if [ ! -f "$prefix/.made" ]; then
  mkdir -p "$(dirname "$prefix")"
  flock "$prefix.lock" sh -c "[ -f '$prefix/.made' ] || { '$wine' wineboot.exe --init && wineserver -w && touch '$prefix/.made'; }"
fi
exec "$wine" "$@"
