#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build, the program and the tests need.
# Returns at once when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev
  fonts-liberation xvfb xauth xdotool x11-apps x11-utils imagemagick
  clang-format clang-tidy desktop-file-utils
  xorriso genisoimage p7zip-full librsvg2-bin icoutils
  g++-mingw-w64-x86-64 wine64 wine
  clang libclang-rt-14-dev
  poppler-utils python3
  cups cups-client printer-driver-cups-pdf
  osslsigncode openssl
  libzstd-dev zstd
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then

  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# zstd for the mingw-w64 build, made from Debian's sources.
"$(dirname "$0")/zstd-source.sh"
