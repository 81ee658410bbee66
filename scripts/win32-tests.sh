#!/usr/bin/env bash
# Cross-builds the platform and project layers and their tests for 64-bit Windows with mingw-w64
# and runs the tests under Wine, in a fresh Wine prefix that is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-win32

cmake --preset win32 >/dev/null
cmake --build "$BUILD_DIR" --parallel 2

# Console programs only: no display, no prompts to install Mono or Gecko, no debug chatter.
prefixRoot=$(mktemp -d)
export WINEPREFIX="$prefixRoot/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$prefixRoot"
}
trap cleanup EXIT

wineboot -i >/dev/null 2>&1
start=$(date +%s)
ctest --test-dir "$BUILD_DIR" --output-on-failure | tee -a "${SUMMARY_LOG:-/dev/null}"
echo "Win32 tests under Wine: $(($(date +%s) - start)) s"
