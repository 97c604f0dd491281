#!/bin/sh
# Fetches the wlroots protocol descriptions the Wayland end-to-end harness speaks (the virtual
# keyboard, the virtual pointer and screen copies) from Debian's own source package of the
# libwlroots installed here, the one sway runs on: no Debian 12 binary package ships them.
#   scripts/fetch-wayland-protocols.sh DIR
# Writes DIR/<protocol>.xml and DIR/SOURCE (the package and version they came from), once: a
# second run with the files there does nothing. CMake runs it when it configures the Wayland
# tests. The source comes through apt with a private list of Debian's source archives, as
# scripts/build-windows-deps.sh fetches its sources, so the machine's apt setup stays as it is.
set -eu
out=$1
wanted="virtual-keyboard-unstable-v1.xml wlr-virtual-pointer-unstable-v1.xml wlr-screencopy-unstable-v1.xml"
mkdir -p "$out"
out=$(cd "$out" && pwd)
missing=""
for file in $wanted; do [ -f "$out/$file" ] || missing="$missing $file"; done
[ -z "$missing" ] && exit 0

root=$out/apt
private_apt() {
  apt-get -q \
    -o Dir::Etc::SourceList="$root/sources.list" \
    -o Dir::Etc::SourceParts="$root/sources.list.d" \
    -o Dir::State::Lists="$root/lists" \
    -o Dir::Cache="$root/cache" \
    -o APT::Sandbox::User=root \
    "$@"
}
mkdir -p "$root/sources.list.d" "$root/lists/partial" "$root/cache/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat > "$root/sources.list" <<EOT
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOT
private_apt update -qq

# The wlroots library sway links (libwlroots10 on Debian 12), and its source package.
library=$(dpkg-query -W -f='${Package}\n' 'libwlroots[0-9]*' 2>/dev/null | head -n 1)
if [ -z "$library" ]; then
  echo "no libwlroots installed: install sway (scripts/install-deps.sh test)" >&2
  exit 1
fi
read -r source version <<EOT
$(dpkg-query -W -f='${source:Package} ${source:Version}' "$library")
EOT
work=$root/work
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
rm -rf "$root"  # the source indices too: the protocols are fetched once
