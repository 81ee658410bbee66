#!/usr/bin/env bash
# Builds the program (installing what is missing) and starts the installer on the demo disc in
# examples/; `./run.sh designer` starts the designer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" --target Setup SetupDesigner
if [ "${1:-}" = designer ]; then
  exec "$BUILD_DIR/app/SetupDesigner"
fi
exec "$BUILD_DIR/app/Setup"
