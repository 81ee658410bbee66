#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR"
ctest --test-dir "$BUILD_DIR" --output-on-failure
# The Windows layer, cross-built and run under Wine.
scripts/win32-tests.sh

# The model and its tests again under AddressSanitizer and UndefinedBehaviorSanitizer, built with
# clang so that the same build holds the fuzz harness, and the replay of the fuzz corpus.
ASAN_BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
CC=clang CXX=clang++ cmake -S . -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMO_SANITIZE=ON -DVELMO_BUILD_GUI=OFF -DVELMO_BUILD_FUZZERS=ON >/dev/null
cmake --build "$ASAN_BUILD_DIR" --target test_project fuzz_read_project make_fuzz_corpus setupdat
ctest --test-dir "$ASAN_BUILD_DIR" --output-on-failure -R '^(test_project|fuzz_)'
