#!/usr/bin/env bash
# Builds the program (installing what is missing) and starts the installer on the demo disc in
# examples/; `./run.sh designer` starts the designer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
BUILD_DIR=build
cmake --preset default >/dev/null
cmake --build "$BUILD_DIR" --target Setup SetupDesigner setupdat
if [ "${1:-}" = designer ]; then
  exec "$BUILD_DIR/app/SetupDesigner"
fi
# The demo disc: the disc's files, the setup data file built from its JSON source, and the
# program itself beside them (a copy: the program takes its disc from its own path).
disc="$BUILD_DIR/demo-disc"
rm -rf "$disc"
cp -a examples/disc "$disc"
"$BUILD_DIR/tools/setupdat/setupdat" build examples/demo-disc.json "$disc/Setup.dat"
cp "$BUILD_DIR/app/Setup" "$disc/Setup"
exec "$disc/Setup"
