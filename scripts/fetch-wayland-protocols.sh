#!/bin/sh
# Fetches the wlroots protocol descriptions the Wayland end-to-end harness speaks (the virtual
# keyboard, the virtual pointer and screen copies) from Debian's own source package of the
# libwlroots installed here, the one sway runs on: no Debian 12 binary package ships them.
#   scripts/fetch-wayland-protocols.sh DIR
# Writes DIR/<protocol>.xml and DIR/SOURCE (the package and version they came from), once: a
# second run with the files there does nothing. CMake runs it when it configures the Wayland
# tests. The source comes through apt with a private list of Debian's source archives
# (debian-sources.sh), so the machine's apt setup stays as it is.
set -eu
out=$1
wanted="virtual-keyboard-unstable-v1.xml wlr-virtual-pointer-unstable-v1.xml wlr-screencopy-unstable-v1.xml"
mkdir -p "$out"
out=$(cd "$out" && pwd)
missing=""
for file in $wanted; do [ -f "$out/$file" ] || missing="$missing $file"; done
[ -z "$missing" ] && exit 0

root=$out  # the private apt's files go to $out/apt
. "$(dirname "$0")/debian-sources.sh"
update_private_apt

# The wlroots library sway links (libwlroots10 on Debian 12), and its source package.
library=$(dpkg-query -W -f='${Package}\n' 'libwlroots[0-9]*' 2>/dev/null | head -n 1)
if [ -z "$library" ]; then
  echo "no libwlroots installed: install sway (scripts/install-deps.sh test)" >&2
  exit 1
fi
read -r source version <<EOT
$(installed_source "$library")
EOT
work=$root/apt/work
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && private_apt source -qq --download-only "$source=$version" >/dev/null)
# Only the protocol folder is needed: unpacked from the upstream tarball alone, so neither
# dpkg-source nor the Debian patches (none of which touch the protocols) are involved.
tarball=$(find "$work" -maxdepth 1 -name "${source}_*.orig.tar.*" | head -n 1)
tar -xf "$tarball" -C "$work" --wildcards '*/protocol/*.xml'
for file in $wanted; do
  found=$(find "$work" -path "*/protocol/$file" | head -n 1)
  [ -n "$found" ] || { echo "$file is not in $source $version" >&2; exit 1; }
  cp "$found" "$out/$file"
done
echo "$source $version" > "$out/SOURCE"
rm -rf "$root/apt"  # the source indices too: the protocols are fetched once
