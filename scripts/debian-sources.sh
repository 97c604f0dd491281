# Sourced by the scripts that take what they need from Debian's own source packages (the
# builders of the Windows and the browser libraries, the fetcher of the Wayland harness's
# protocols), once they have set $root, the folder they work in. The sources are fetched with apt through a private list of Debian's source
# archives, its indices and its cache all under $root/apt, so that the machine's own apt
# configuration stays as it is.

private_apt() {
  apt-get -q \
    -o Dir::Etc::SourceList="$root/apt/sources.list" \
    -o Dir::Etc::SourceParts="$root/apt/sources.list.d" \
    -o Dir::State::Lists="$root/apt/lists" \
    -o Dir::Cache="$root/apt/cache" \
    -o APT::Sandbox::User=root \
    "$@"
}

apt_updated=""
update_private_apt() {
  if [ -z "$apt_updated" ]; then
    mkdir -p "$root/apt/sources.list.d" "$root/apt/lists/partial" "$root/apt/cache/archives/partial"
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    cat > "$root/apt/sources.list" <<LIST
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
LIST
    private_apt update -qq
    apt_updated=yes
  fi
}

# The source package and version of an installed binary package, as "name version".
installed_source() {
  dpkg-query -W -f='${source:Package} ${source:Version}' "$1"
}

# Runs a command with its output in a log, shown only if the command fails.
logged() {  # log, command...
  log=$1
  shift
  "$@" >"$log" 2>&1 || { cat "$log" >&2; echo "failed: $*" >&2; exit 1; }
}
