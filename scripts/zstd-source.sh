#!/usr/bin/env bash
# Fetches zstd's sources from Debian's archive into .deps/zstd, for the mingw-w64 build, which
# makes its own static zstd (Debian ships none for mingw-w64). apt checks what it fetches against
# the archive's signed index. Returns at once when the sources are there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="$root/.deps/zstd"
[ -f "$target/lib/zstd.h" ] && exit 0

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/src"
# The release's own archive, as the machine's sources name it; the release's first version of
# the package (a security update's sources do not always reach every mirror).
. /etc/os-release
mirror="$(grep -h -o -E 'https?://[^ ]*debian/?$' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
  head -1 || true)"
mirror="${mirror:-http://deb.debian.org/debian}"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $VERSION_CODENAME main" >"$work/sources.list"
apt_options=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Sandbox::User=root)
timeout 300 apt-get -qq "${apt_options[@]}" update
(cd "$work/src" && timeout 300 apt-get -qq "${apt_options[@]}" source --download-only libzstd)
orig="$(ls "$work"/src/libzstd_*.orig.tar.* | head -1)"
mkdir -p "$work/unpacked"
tar -xf "$orig" -C "$work/unpacked"
mkdir -p "$root/.deps"
rm -rf "$target"
mv "$work"/unpacked/zstd-* "$target"
echo "zstd's sources: $(basename "$orig")"
