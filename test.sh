#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
BUILD_DIR=build
# Every ctest run's summary goes here too, for the closing line over all three builds.
SUMMARY_LOG=$(mktemp)
trap 'rm -f "$SUMMARY_LOG"' EXIT
export SUMMARY_LOG
# The layout first: a finding fails the run before the long builds.
scripts/check.sh --layout
cmake --preset default >/dev/null
cmake --build "$BUILD_DIR"
# clang-tidy over every source, and over what only the cross build compiles, before any test
# runs: a finding fails the run.
scripts/check.sh --all
cmake --preset win32 >/dev/null
cmake --build build-win32 --parallel 2
scripts/check.sh --win32 --all
ctest --test-dir "$BUILD_DIR" --output-on-failure | tee -a "$SUMMARY_LOG"
# The Windows layer's tests under Wine.
scripts/win32-tests.sh

# Every Qt-free layer's tests again under AddressSanitizer and UndefinedBehaviorSanitizer (setupdat
# too, which the tools' tests run), built with clang so that the same build holds the fuzz
# harnesses, and the replay of the fuzz corpora.
ASAN_BUILD_DIR=build-asan
cmake --preset asan >/dev/null
cmake --build "$ASAN_BUILD_DIR" --target test_project test_menu test_platform test_installer_core test_designer_core test_disc \
  test_download test_tools fuzz_read_project fuzz_build_project fuzz_read_signature fuzz_read_download \
  make_fuzz_corpus setupdat
ctest --test-dir "$ASAN_BUILD_DIR" --output-on-failure \
  -R '^(test_project|test_menu|test_platform|test_installer_core|test_designer_core|test_disc|test_download|test_tools|fuzz_)' |
  tee -a "$SUMMARY_LOG"

# The Publish Disc dialogs' worker thread, with the rest of the designer core, under ThreadSanitizer.
TSAN_BUILD_DIR=build-tsan
cmake --preset tsan >/dev/null
cmake --build "$TSAN_BUILD_DIR" --target test_designer_core
ctest --test-dir "$TSAN_BUILD_DIR" --output-on-failure -R '^test_designer_core$' | tee -a "$SUMMARY_LOG"

# One closing line over the native, Windows and sanitizers' runs (test programs, not single tests).
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $NF }
     END { printf "%d passed, %d failed\n", total - failed, failed }' "$SUMMARY_LOG"
