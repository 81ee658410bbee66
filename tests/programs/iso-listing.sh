#!/usr/bin/env bash
# Prints what three readers find in a disc image, one line a file: the reader, the file's SHA-256
# and its path as the reader names it from the Joliet tree, sorted. isoinfo knows no UTF-8: it
# names files in Latin-1, shown here as UTF-8 (what Latin-1 lacks is "_").
# Usage: iso-listing.sh IMAGE [READER...]   (readers: 7z isoinfo xorriso; all by default)
set -euo pipefail
image=$1
shift
readers=("$@")
[ ${#readers[@]} -gt 0 ] || readers=(7z isoinfo xorriso)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "HASH  ./path" for every file below a folder, as "READER HASH /path".
hashes() {
  (cd "$2" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum) | sed "s|^\([0-9a-f]*\)  \./|$1 \1 /|"
}

for reader in "${readers[@]}"; do
  case $reader in
    7z)
      7z x -y -o"$work/7z" "$image" >/dev/null
      hashes 7z "$work/7z"
      ;;
    xorriso)
      xorriso -osirrox on -indev "$image" -extract / "$work/xorriso" >/dev/null 2>&1
      hashes xorriso "$work/xorriso"
      ;;
    isoinfo)
      # Files only: a folder's line has a "d" in its listing.
      isoinfo -J -j iso8859-1 -l -i "$image" | awk '
        /^Directory listing of / { folder = substr($0, 22); next }
        /^-/ { name = substr($0, index($0, "]") + 3); sub(/ $/, "", name); print folder name }' |
        while IFS= read -r path; do
          hash=$(isoinfo -J -j iso8859-1 -x "$path" -i "$image" | sha256sum | cut -d' ' -f1)
          printf 'isoinfo %s %s\n' "$hash" "$(iconv -f latin1 -t utf-8 <<<"$path")"
        done
      ;;
    *) echo "iso-listing.sh: no reader $reader" >&2; exit 2 ;;
  esac
done | LC_ALL=C sort
