#!/usr/bin/env bash
# Makes the Wine prefix PREFIX, and the folders above it, when it is not there yet:
#   scripts/wine-prefix.sh PREFIX
# Windows made in it appear on the display of the caller ($DISPLAY), so make it with the display
# the programs will use.
set -euo pipefail
prefix=$1
mkdir -p "$(dirname "$prefix")"
if [ ! -f "$prefix/system.reg" ]; then
  WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
fi
