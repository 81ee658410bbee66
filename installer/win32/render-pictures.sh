#!/usr/bin/env bash
# Renders the installer's SVG art for Setup.exe: each picture as PNG (the background as JPEG) at
# its own size and at twice it, each catalogue icon as an ICO of 16, 32 and 64 pixels, and
# pictures.rc, which embeds them all. The catalogue's order is that of project/IconNames.h.
# Usage: render-pictures.sh SOURCE_DIR OUTPUT_DIR
set -euo pipefail
source_dir=$1 out=$2
pictures="$source_dir/installer/pictures"
mkdir -p "$out"
rc="$out/pictures.rc.part"
: >"$rc"

for name in Image1 imOff imOn imOffGreen imOnGreen logo slogan background; do
  upper=$(echo "$name" | tr '[:lower:]' '[:upper:]')
  for zoom in 1 2; do
    suffix="" id="$upper"
    [ "$zoom" = 2 ] && suffix="@2x" id="${upper}_2X"
    png="$out/$name$suffix.png"
    rsvg-convert --zoom "$zoom" "$pictures/$name.svg" -o "$png"
    file="$png"
    if [ "$name" = background ]; then
      # An opaque picture: a JPEG is a sixth of the PNG.
      file="$out/$name$suffix.jpg"
      convert "$png" -quality 90 "$file"
    fi
    echo "$id RCDATA \"$file\"" >>"$rc"
  done
done

# The icon catalogue, resources 101 to 118, each at 16 and 32 pixels and at twice that; Setup.exe's
# own icon (1, in program-icon.rc) is the maker's logo.
mapfile -t icons < <(sed -n '/IconNames = {/,/};/p' "$source_dir/project/IconNames.h" | grep -o '"Velmo_[A-Za-z0-9_]*"' | tr -d '"')
[ ${#icons[@]} = 18 ] || { echo "render-pictures: expected 18 icon names, found ${#icons[@]}" >&2; exit 1; }
id=101
for name in "${icons[@]}"; do
  sizes=()
  for size in 16 32 64; do
    rsvg-convert -w "$size" -h "$size" "$pictures/icons/$name.svg" -o "$out/$name-$size.png"
    sizes+=("$out/$name-$size.png")
  done
  # 16 and 32 pixels as bitmaps, which every Windows reads; 64 as a PNG image, much smaller.
  icotool --create --output="$out/$name.ico" "${sizes[0]}" "${sizes[1]}" --raw="${sizes[2]}"
  echo "$id ICON \"$out/$name.ico\"" >>"$rc"
  [ "$name" = Velmo_32 ] && echo "1 ICON \"$out/$name.ico\"" >"$out/program-icon.rc"
  id=$((id + 1))
done
mv "$rc" "$out/pictures.rc"
