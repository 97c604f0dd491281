#!/bin/sh
# Makes a Wine prefix whose desktop is at DPI dots per inch, beside the build tree's own one,
# once; later calls find it made:
#   wine_prefix_at_dpi.sh PREFIX DPI    makes PREFIX-DPIdpi and prints its path
# Wine takes the system's DPI, which it also gives as each monitor's, from LogPixels under
# HKCU\Control Panel\Desktop (what winecfg's screen resolution sets), read as each process
# starts. A prefix of its own leaves the shared one at 96 for every other run, even when a
# run is killed midway. It is the shared prefix copied with its files linked (they take some
# 700 MB, and the player writes none of them) but for the registry, which Wine rewrites by
# replacing each file, so each prefix keeps its own; that is some 4 s, a new prefix 15 to 20 s.
set -eu
base=$(realpath -m "$1")  # Wine wants it absolute
dpi=$2
prefix="$base-${dpi}dpi"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
make_prefix() {
  rm -rf "$prefix"
  if [ -f "$base/.made" ]; then
    # Copied with no server of its own running, which could write its registry meanwhile.
    WINEPREFIX="$base" wineserver -k 2>/dev/null || true  # fails where none runs
    WINEPREFIX="$base" wineserver -w
    cp -al "$base" "$prefix"
    rm -f "$prefix/.made"
    for registry in "$base"/*.reg; do cp --remove-destination "$registry" "$prefix/"; done
  else
    WINEPREFIX="$prefix" "$wine" wineboot.exe --init
  fi
  # reg.exe says what went wrong on its standard output, like what went right.
  WINEPREFIX="$prefix" "$wine" reg.exe add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >&2
  # The registry reaches the files when the prefix's server ends.
  WINEPREFIX="$prefix" wineserver -w
  touch "$prefix/.made"
}
if [ ! -f "$prefix/.made" ]; then
  exec 9>"$prefix.lock"
  flock 9
  [ -f "$prefix/.made" ] || make_prefix
fi
echo "$prefix"
