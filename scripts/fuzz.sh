#!/usr/bin/env bash
# Fuzzes the setup data file reader (read, the default), `setupdat build` (build), the signature
# reader (signature) or the download program's unpacker (download) for SECONDS seconds (default 300):
#   scripts/fuzz.sh [read|build|signature|download] [SECONDS] [extra libFuzzer options...]
# Builds the harness with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-asan/ (the "asan" preset), seeds a scratch corpus from fuzz/corpus (fuzz/json-corpus for
# build, fuzz/signature-corpus for signature, fuzz/download-corpus for download) and fuzzes with the limits every run uses. A finding is written to build-asan/findings/;
# fix it, then copy the input into the committed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
HARNESS=read
case "${1:-}" in read | build | signature | download) HARNESS=$1; shift ;; esac
SECONDS_TO_RUN=${1:-300}
shift || true
BUILD_DIR=build-asan
JOBS=${JOBS:-2}

scripts/deps.sh
cmake --preset asan >/dev/null
TARGET=fuzz_${HARNESS}_project
[ "$HARNESS" = signature ] && TARGET=fuzz_read_signature
[ "$HARNESS" = download ] && TARGET=fuzz_read_download
cmake --build "$BUILD_DIR" -j "$JOBS" --target "$TARGET" setupdat

# The scratch corpus grows while fuzzing; the committed one changes only by hand.
SCRATCH="$BUILD_DIR/corpus-$HARNESS"
FINDINGS="$BUILD_DIR/findings"
mkdir -p "$SCRATCH" "$FINDINGS"
if [ "$HARNESS" = read ]; then
  cp -n fuzz/corpus/* "$SCRATCH"/ 2>/dev/null || true
  "$BUILD_DIR/tools/setupdat/setupdat" build examples/demo-disc.json "$SCRATCH/demo-Setup.dat"
  DICT=fuzz/setupdat.dict
  LIMITS=(-max_len=65536 -malloc_limit_mb=16 -rss_limit_mb=512)
elif [ "$HARNESS" = download ]; then
  cp -n fuzz/download-corpus/* "$SCRATCH"/ 2>/dev/null || true
  DICT=
  # A frame may ask for the unpacker's largest window, 16 MiB.
  LIMITS=(-max_len=65536 -malloc_limit_mb=128 -rss_limit_mb=1024)
elif [ "$HARNESS" = signature ]; then
  cp -n fuzz/signature-corpus/* "$SCRATCH"/ 2>/dev/null || true
  DICT=
  LIMITS=(-max_len=65536 -malloc_limit_mb=32 -rss_limit_mb=512)
else
  cp -n fuzz/json-corpus/* examples/demo-disc.json "$SCRATCH"/ 2>/dev/null || true
  DICT=fuzz/json.dict
  # Inputs of a megabyte reach the shapes that cost a reader quadratic time (a wide array of
  # objects, an object of many keys); the tree of one such input takes tens of megabytes.
  LIMITS=(-max_len=1048576 -malloc_limit_mb=128 -rss_limit_mb=1024)
fi

# The time-out is wall-clock time: on a machine busy with builds a run of a few milliseconds
# can wait seconds for a core, so it is generous; a reader caught in a loop still trips it.
# A smaller quarantine than AddressSanitizer's 256 MB keeps the run out of page faults; one run
# allocates far less than this, so a use after free within it is still caught.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64}
exec "$BUILD_DIR/fuzz/$TARGET" "$SCRATCH" \
  ${DICT:+-dict="$DICT"} \
  -max_total_time="$SECONDS_TO_RUN" -print_final_stats=1 \
  "${LIMITS[@]}" -timeout=60 \
  -artifact_prefix="$FINDINGS/" "$@"
